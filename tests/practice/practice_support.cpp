/*
 * Builds the key strings that steer a practice round and turns a snapshot's pixels back into a
 * reading. lit_columns scans one pixel row, see_vernier sorts the columns of a few such rows into
 * marks, and reading_seen works out the reading from the first line-up.
 */
#include "practice/practice_support.h"

#include <algorithm>
#include <stdexcept>

#include "lesson_vernier/lesson_two_support.h"
#include "practice/practice.h"

namespace vm::test {
namespace {

// Pixel rows: the main scale's marks all cross row 39; the vernier's marks
// cross row 42, the long ones row 46; its body's sides alone reach row 57.
constexpr int kScaleMarkRow = 39;
constexpr int kVernierMarkRow = 42;
constexpr int kLongMarkRow = 46;
constexpr int kBodySideRow = 57;

}  // namespace

// Courseware text, verbatim: the round's title names its vernier.
std::string menu_key(const VernierKind& kind, bool with_zero_error) {
    const std::string title = "OEFENEN MET DE NONIUS  " + std::string(kind.name);
    return expect(kOnThePracticeMenu) + std::string(1, practice_menu_key(kind, with_zero_error)) + expect(title) +
           expect("met nulfout", with_zero_error);
}

std::string keys_past_the_reading_problems() { return repeat("<enter> ", 10) + expect("Zet de nonius op "); }

std::string keys_to_reading(const VernierKind& kind, int reading) {
    // More presses than the way back can need: the surplus ones do nothing at 0 mm, so the start
    // does not matter.
    return repeat("<up>", 70) + repeat("<left>", kind.divisions) + repeat("<down>", reading / 100) +
           repeat("<right>", reading % 100 / kind.step());
}

std::vector<int> lit_columns(const Image& snapshot, int y) {
    std::vector<int> columns;
    for (int x = 0; x < snapshot.width; ++x)
        if (lit(snapshot, x, y)) columns.push_back(x);
    return columns;
}

SeenVernier see_vernier(const Image& s) {
    SeenVernier seen;
    seen.scale_marks = lit_columns(s, kScaleMarkRow);
    for (int x : lit_columns(s, kVernierMarkRow)) {
        // The body's sides cross the mark row too and would be counted as marks.
        if (lit(s, x, kBodySideRow)) continue;
        int index = static_cast<int>(seen.vernier_marks.size());
        seen.vernier_marks.push_back(x);
        // The search needs ascending columns, which lit_columns gives by scanning from left to
        // right.
        if (std::binary_search(seen.scale_marks.begin(), seen.scale_marks.end(), x)) seen.lined_up.push_back(index);
        if (lit(s, x, kLongMarkRow)) seen.long_marks.push_back(index);
    }
    return seen;
}

int reading_seen(const VernierKind& kind, const Image& snapshot) {
    SeenVernier seen = see_vernier(snapshot);
    if (seen.lined_up.empty()) throw std::runtime_error("no vernier mark lines up");
    int k = seen.lined_up.front();
    int millimetres = (seen.vernier_marks[k] - 18) / 10;
    // With modulus 2 and step 5, mark 7 at 21 mm gives 2100 - 7 x 195 = 735.
    return 100 * millimetres - k * (100 * kind.modulus - kind.step());
}

std::string row_text(const Snapshot& snapshot, int row) {
    std::string text = snapshot.text_at(row, 1, 80);
    // On a blank row nothing is found, npos + 1 wraps to 0 and the result is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace vm::test
