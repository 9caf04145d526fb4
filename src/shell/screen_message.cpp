#include "shell/screen_message.h"

#include <algorithm>

#include "services/control.h"
#include "services/screen/cp437.h"
#include "services/screen/text_screen.h"

namespace vm {
namespace {

constexpr int kFirstRow = 2;
constexpr int kLastRow = kTextRows - 1;
constexpr int kLeftColumn = 3;
constexpr int kWidth = 76;
constexpr int kHeadingColour = 15;  // bright white
constexpr int kTextColour = 7;

// The rows of one line: broken at spaces, a word longer than a row broken
// where the row ends; the rows after the first keep the line's indent.
std::vector<std::string> rows_of(const std::string& line) {
    const size_t width = static_cast<size_t>(kWidth);
    size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos) return {""};
    indent = std::min(indent, width / 2);
    std::vector<std::string> rows;
    std::string row = line.substr(0, indent);
    size_t at = indent;
    while (at < line.size()) {
        size_t end = line.find(' ', at);
        std::string word = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? line.size() : end + 1;
        if (word.empty()) continue;
        bool row_has_words = row.size() > indent;
        if (row_has_words && row.size() + 1 + word.size() > width) {
            rows.push_back(row);
            row = std::string(indent, ' ');
            row_has_words = false;
        }
        if (row_has_words) row += ' ';
        while (row.size() + word.size() > width) {
            size_t room = width - row.size();
            rows.push_back(row + word.substr(0, room));
            word.erase(0, room);
            row = std::string(indent, ' ');
        }
        row += word;
    }
    rows.push_back(row);
    return rows;
}

}  // namespace

std::optional<int> show_screen_message(Display& display, Frontend& frontend, const std::vector<std::string>& lines) {
    TextScreen screen(display, frontend.graphics_capable());
    screen.new_screen(0, kTextColour);
    int row = kFirstRow;
    for (size_t i = 0; i < lines.size(); ++i) {
        screen.set_colour(i == 0 ? kHeadingColour : kTextColour);
        for (const std::string& text : rows_of(utf8_to_cp437(lines[i]))) {
            if (row > kLastRow) break;
            screen.locate(row++, kLeftColumn);
            screen.print(text, End::Stay);
        }
    }
    frontend.present();
    try {
        frontend.wait_key();
    } catch (const ProgramEnd& end) {
        return end.status;  // the window was closed, or the key script ended
    }
    return std::nullopt;
}

}  // namespace vm
