/*
 * Builds the key strings that carry a run of lesson 2 to a chosen point, and finds the vernier on
 * a snapshot by comparing pixels with the shipped picture. The key strings nest: each stage is the
 * previous one plus more keys, and ends in the text expected there. The picture has to be
 * installed before it is loaded, since loading reads it from the run's folder. The search for the
 * vernier then tries one screen position after another against that picture.
 */
#include "lesson_vernier/lesson_two_support.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "services/screen/image_buffer.h"

namespace vm::test {
namespace {

// Both ends count: screen rows 41–58 are matched against picture rows 141–158.
constexpr int kTop = 41;
constexpr int kBottom = 58;
constexpr int kPictureTop = 141;
constexpr int kNarrowLeft = 97;  // picture column under screen column `position`
constexpr int kNarrowWidth = 238;

}  // namespace

std::string repeat(const std::string& keys, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += keys;
    return out;
}

std::string vernier_drag(int tenths) {
    constexpr int kLongestStroke = 600;
    std::string tokens;
    // 1300 becomes strokes of 600, 600 and 100; zero gives no tokens.
    while (tenths != 0) {
        int stroke = std::clamp(tenths, -kLongestStroke, kLongestStroke);
        // Starting near the edge opposite the direction leaves room for the longest stroke: 10 to
        // 610, or 629 to 29.
        int from = stroke > 0 ? 10 : 629;
        auto at = [](int x) { return std::to_string(x) + " 50>"; };
        tokens += "<press " + at(from) + "<mouse " + at(from + stroke / 2) + "<release " + at(from + stroke);
        tenths -= stroke;
    }
    return tokens;
}

// Courseware text, verbatim: the first line of each exercise's problems, and of the results.
std::string keys_to_zero_mark_problems() { return kStartLesson + repeat(kClick, 7) + expect("Zet de nonius nul op :"); }

std::string keys_to_whole_mm_problems() {
    return keys_to_zero_mark_problems() + repeat(kClick, 20 + 4) + " " +
           expect("Op welke maat staat de hierboven getekende nonius ?");
}

std::string keys_to_tenths_problems() {
    return keys_to_whole_mm_problems() + repeat(std::string(" ") + kClick, 10) + repeat(kClick, 6) +
           expect("Zet de nonius op de volgende maat.");
}

std::string keys_to_results() {
    return keys_to_tenths_problems() + repeat(std::string(" ") + kClick, 10) +
           expect("Behaalde resultaten over leren aflezen van de nonius.");
}

std::string line(const Snapshot& snapshot, int row, int column, int last) {
    std::string text = snapshot.text_at(row, column, last - column + 1);
    // On a blank line the search gives npos, and npos + 1 wraps to 0, so the result is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

void install_caliper_picture(const Runner& runner) {
    runner.install_class_files();
    if (!std::filesystem::exists(runner.folder() / "VELMORLO.BIN"))
        throw std::runtime_error("the build ships no VELMORLO.BIN");
}

Display caliper_picture(const Runner& runner) {
    Display display;
    display.select_mode(2);
    ImageBuffer buffer(8092);
    std::ifstream in(runner.folder() / "VELMORLO.BIN", std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
    load_picture(buffer, file);
    paste(display, buffer, 0, 0, PasteMode::Xor);
    return display;
}

bool vernier_alone_at(const Image& snapshot, const Display& picture, int position) {
    for (int y = kTop; y <= kBottom; ++y) {
        for (int x = 0; x < snapshot.width; ++x) {
            bool on_image = x >= position && x < position + kNarrowWidth;
            // Screen column `position` maps to picture column 97 and `position` + 237 to 334;
            // everything outside must be black.
            int expected = on_image ? picture.pixel(kNarrowLeft + x - position, kPictureTop + y - kTop) : 0;
            if (bit(snapshot, x, y) != expected) return false;
        }
    }
    return true;
}

int vernier_position(const Image& snapshot, const Display& picture) {
    // The bound keeps the whole image on the screen: at a width of 640 the last position tried is
    // 402.
    for (int position = 0; position + kNarrowWidth <= snapshot.width; ++position)
        if (vernier_alone_at(snapshot, picture, position)) return position;
    return -1;
}

}  // namespace vm::test
