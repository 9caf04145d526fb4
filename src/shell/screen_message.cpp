/*
 * Draws the lines on a fresh text screen, wrapping each after its conversion to CP437, then
 * presents the screen and waits for one key.
 */
#include "shell/screen_message.h"

#include <algorithm>

#include "services/control.h"
#include "services/screen/cp437.h"
#include "services/screen/text_screen.h"
#include "shell/wrapped_rows.h"

namespace vm {
namespace {

constexpr int kFirstRow = 2;
constexpr int kLastRow = kTextRows - 1;
constexpr int kLeftColumn = 3;
// A full row runs from column 3 to column 78 (3 + 76 - 1).
constexpr size_t kWidth = 76;
constexpr int kHeadingColour = 15;  // bright white
constexpr int kTextColour = 7;

}  // namespace

std::optional<int> show_screen_message(Display& display, Frontend& frontend, const std::vector<std::string>& lines) {
    TextScreen screen(display, frontend.graphics_capable());
    screen.new_screen(0, kTextColour);
    int row = kFirstRow;
    for (size_t i = 0; i < lines.size(); ++i) {
        screen.set_colour(i == 0 ? kHeadingColour : kTextColour);
        for (const std::string& text : wrapped_rows(utf8_to_cp437(lines[i]), kWidth)) {
            // This leaves only the current line's rows, but row stays too high, so later lines
            // print nothing either: a long text loses its end without an error.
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
