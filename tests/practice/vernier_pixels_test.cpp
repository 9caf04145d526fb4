// The practice verniers on the screen, read off the snapshot's pixels: at a
// table of readings across each vernier's range every mark stands within a
// pixel of its true place, exactly the marks the reading says line up with
// main-scale marks (the first, the last, the middle one …), the long marks
// carry their figures, and the main scale is lesson 2's.
#include <gtest/gtest.h>

#include <cmath>

#include "lesson_vernier/lesson_two_support.h"
#include "practice/practice_support.h"
#include "services/screen/font.h"

namespace vm::test {
namespace {

struct Readings {
    const VernierKind* kind;
    std::vector<int> readings;  // hundredths
};

// From 0 mm to each vernier's highest reading, with the lined-up mark the
// first (whole millimetres), the last and the middle one.
const Readings kReadings[] = {
    {&kVernierKinds[0], {0, 90, 1250, 2370, 3990, 4190}},
    {&kVernierKinds[1], {0, 95, 735, 1050, 2100, 2195}},
    {&kVernierKinds[2], {0, 98, 550, 768, 1150, 1198}},
};

// Mark k's true column at a reading of `reading` hundredths: 10 pixels a
// millimetre from 0 mm at x = 18, each division (M − 1/N) mm.
double true_column(const VernierKind& kind, int reading, int k) {
    return 18 + 10 * (reading / 100.0 + k * (kind.modulus - 1.0 / kind.divisions));
}

// The font's ink of `text` as its columns' bit patterns, one per pixel column.
std::vector<uint8_t> ink_columns(const std::string& text) {
    std::vector<uint8_t> columns;
    for (char c : text)
        for (int column = 0; column < 8; ++column) {
            uint8_t bits = 0;
            for (int row = 0; row < 8; ++row)
                if (kFontCp437[static_cast<unsigned char>(c)][row] & (0x80 >> column)) bits |= 1 << row;
            columns.push_back(bits);
        }
    while (!columns.empty() && !columns.back()) columns.pop_back();
    while (!columns.empty() && !columns.front()) columns.erase(columns.begin());
    return columns;
}

// The ink in rows 49–56 within `reach` columns of x, the same way, and its middle.
std::vector<uint8_t> ink_near(const Image& s, int x, int reach, double& middle) {
    std::vector<uint8_t> columns;
    int first = -1;
    for (int c = x - reach; c <= x + reach; ++c) {
        uint8_t bits = 0;
        for (int row = 0; row < 8; ++row)
            if (lit(s, c, 49 + row)) bits |= 1 << row;
        if (bits && first < 0) first = c;
        if (first >= 0) columns.push_back(bits);
    }
    while (!columns.empty() && !columns.back()) columns.pop_back();
    middle = first + (static_cast<double>(columns.size()) - 1) / 2;
    return columns;
}

void PrintTo(const Readings& table, std::ostream* os) { *os << table.kind->name; }

class VernierPixels : public testing::TestWithParam<Readings> {};

TEST_P(VernierPixels, EveryReadingLinesUpTheMarkItSaysAndNoOther) {
    const Readings& table = GetParam();
    const VernierKind& kind = *table.kind;
    Runner runner;
    std::string keys = menu_key(kind, false) + keys_past_the_reading_problems();
    for (int reading : table.readings)
        keys += keys_to_reading(kind, reading) + "<snap at" + std::to_string(reading) + ">";
    // Beyond 0 mm and the highest reading the keys do nothing.
    keys += keys_to_reading(kind, 0) + repeat("<down>", 70) + repeat("<right>", kind.divisions) + "<snap highest>";
    RunResult r = runner.run(keys, {"--oefenen"});
    ASSERT_EQ(r.status, 0) << r.standard_error;

    EXPECT_EQ(reading_seen(kind, read_png(runner.snapshots() / "highest.png")), kind.highest());
    std::vector<int> scale;
    for (int m = 0; m <= 61; ++m) scale.push_back(18 + 10 * m);
    for (int reading : table.readings) {
        SCOPED_TRACE(kind.name);
        SCOPED_TRACE("reading " + std::to_string(reading));
        Image s = read_png(runner.snapshots() / ("at" + std::to_string(reading) + ".png"));
        SeenVernier seen = see_vernier(s);
        EXPECT_EQ(seen.scale_marks, scale) << "lesson 2's main scale";
        ASSERT_EQ(seen.vernier_marks.size(), static_cast<size_t>(kind.divisions + 1));
        for (int k = 0; k <= kind.divisions; ++k)
            EXPECT_LT(std::abs(seen.vernier_marks[k] - true_column(kind, reading, k)), 1.0) << "mark " << k;
        int nths = reading / kind.step() % kind.divisions;
        std::vector<int> expected = nths == 0 ? std::vector<int>{0, kind.divisions} : std::vector<int>{nths};
        EXPECT_EQ(seen.lined_up, expected);
        EXPECT_EQ(reading_seen(kind, s), reading);
        std::vector<int> figured;
        for (int k = 0; k <= kind.divisions; k += kind.figure_every) figured.push_back(k);
        EXPECT_EQ(seen.long_marks, figured);
        for (int k : figured) {
            double middle = 0;
            EXPECT_EQ(ink_near(s, seen.vernier_marks[k], 9, middle), ink_columns(std::to_string(k / kind.figure_every)))
                << "the figure under mark " << k;
            EXPECT_LE(std::abs(middle - seen.vernier_marks[k]), 1.5) << "the figure under mark " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachResolution, VernierPixels, testing::ValuesIn(kReadings),
                         [](const testing::TestParamInfo<Readings>& info) {
                             return "Divisions" + std::to_string(info.param.kind->divisions);
                         });

}  // namespace
}  // namespace vm::test
