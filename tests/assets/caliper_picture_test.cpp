// The caliper picture the build makes, checked as the lessons use it: loaded
// into the 8,092-word picture buffer and pasted at (0,0) in exclusive-or mode
// on a freshly cleared 640 × 200 screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "services/screen/font.h"
#include "services/screen/image_buffer.h"
#include "support/caliper_picture.h"

namespace vm {
namespace {

// Shows the built picture on a display of its own for each test; the tests then read the display's
// pixels, or the file's bytes where the format matters.
class CaliperPicture : public testing::Test {
protected:
    void SetUp() override {
        file = test::caliper_picture_file();
        // A failed assertion here makes GoogleTest skip the test body, so no test indexes an empty
        // `file`.
        ASSERT_FALSE(file.empty()) << "the build made no VELMORLO.BIN";
        test::show_caliper_picture(display, file);
    }
    bool ink(int x, int y) const { return display.pixel(x, y) != 0; }
    // Both corners belong to the rectangle, as in all coordinates of these tests.
    bool blank(int x1, int y1, int x2, int y2) const {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (ink(x, y)) return false;
        return true;
    }

    std::vector<uint8_t> file;
    Display display;
};

// Low byte first: the bytes 0x80 0x02 give 0x0280, which is 640. The caller sees to it that `at` +
// 1 is within the bytes.
int word(const std::vector<uint8_t>& bytes, size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

// Seven bytes come before the picture data, with the data's length in bytes 5 and 6. The data
// begins with the width and height words, and the rows follow.
TEST_F(CaliperPicture, IsAPictureFileOfTheTwoColourScreenThatFitsThePictureBuffer) {
    EXPECT_EQ(file[0], 0xFD);
    const int length = word(file, 5);
    EXPECT_EQ(file.size(), 7u + length);
    // The picture buffer's 8092 words are 16184 bytes.
    EXPECT_LE(length, 16184);
    EXPECT_EQ(word(file, 7), 640);  // width in bits, one bit a pixel
    const int height = word(file, 9);
    EXPECT_GE(height, 159) << "the vernier's rows reach down to 158";
    EXPECT_LE(height, 200);
    // Four bytes of width and height, then 640 / 8 = 80 bytes a row: 159 rows make 12724 bytes,
    // and 200 rows make 16004, which still fits the buffer.
    EXPECT_EQ(length, 4 + height * 80);
}

// Every marker of the tour ends in an arrowhead just off its part: the tip
// itself is blank and the part begins within four pixels in the direction
// the arrowhead points.
struct MarkerTip {
    const char* part;
    int x, y;
    int dx, dy;  // the direction the arrowhead points
};

constexpr MarkerTip kMarkerTips[] = {
    {"Vaste bek", 50, 65, -1, 0},    {"Binnenbekken", 23, 16, 1, 0}, {"Binnenbekken", 67, 16, -1, 0},
    {"Liniaal", 536, 51, 0, -1},     {"Liniaal", 466, 51, 0, -1},    {"Liniaal", 396, 51, 0, -1},
    {"Liniaal", 326, 51, 0, -1},     {"Liniaal", 256, 51, 0, -1},    {"Liniaal", 66, 51, 0, -1},
    {"Dieptemaat", 600, 42, 0, -1},  {"Losse bek", 103, 75, -1, 0},  {"Nonius", 174, 53, 0, -1},
    {"Nonius", 124, 53, 0, -1},
};

TEST_F(CaliperPicture, EveryMarkerOfTheTourEndsRightAtItsPart) {
    for (const MarkerTip& tip : kMarkerTips) {
        EXPECT_FALSE(ink(tip.x, tip.y)) << tip.part << " at " << tip.x << "," << tip.y;
        bool reached = false;
        // For the first tip, (50,65) pointing left, one of the pixels 49 down to 46 in row 65 must
        // have ink. The tip's own pixel is not counted, as it was tested above.
        for (int step = 1; step <= 4 && !reached; ++step) reached = ink(tip.x + step * tip.dx, tip.y + step * tip.dy);
        EXPECT_TRUE(reached) << tip.part << " at " << tip.x << "," << tip.y;
    }
}

// The rectangles the quiz copies hold their part; where the copies and their
// labels go, the picture is black, so that they show unaltered.
struct Rect {
    int x1, y1, x2, y2;
};

TEST_F(CaliperPicture, TheQuizFindsEveryPartInItsRectangleAndPastesOntoBlackGround) {
    const Rect parts[] = {{563, 29, 635, 48}, {81, 52, 115, 90}, {23, 9, 73, 35},
                          {85, 44, 217, 52},  {11, 48, 47, 88},  {33, 39, 550, 46}};
    // The first six have the sizes of the six parts, in the same order: 563..635 by 29..48 is 73
    // by 20 pixels, and so is 384..456 by 70..89. A part that changes size needs its copy's
    // rectangle changed with it.
    const Rect copies_and_labels[] = {
        {384, 70, 456, 89}, {385, 58, 419, 96}, {385, 65, 435, 91}, {385, 80, 517, 88}, {385, 53, 421, 93},
        {112, 88, 629, 95}, {184, 64, 343, 87}, {152, 80, 311, 87},
    };
    for (const Rect& r : parts) EXPECT_FALSE(blank(r.x1, r.y1, r.x2, r.y2)) << r.x1 << "," << r.y1;
    for (const Rect& r : copies_and_labels) EXPECT_TRUE(blank(r.x1, r.y1, r.x2, r.y2)) << r.x1 << "," << r.y1;
}

TEST_F(CaliperPicture, BelowTheCaliperOnlyTheArrowAndTheEnlargedVernierHaveInk) {
    for (int y = 100; y < 200; ++y)
        for (int x = 0; x < 640; ++x) {
            bool arrow = x >= 300 && x <= 330 && y >= 110 && y <= 130;
            bool vernier = x >= 88 && x <= 334 && y >= 141 && y <= 158;
            if (!arrow && !vernier) {
                // An ASSERT, so that the first stray pixel ends the test instead of thousands
                // being reported.
                ASSERT_FALSE(ink(x, y)) << x << "," << y;
            }
        }
}

TEST_F(CaliperPicture, ThePointerArrowHasItsPointInTheTopLeftPixelAndIsWholeInBothCuts) {
    EXPECT_TRUE(ink(300, 110));
    for (int x = 300; x <= 330; ++x) EXPECT_FALSE(ink(x, 109)) << "nothing above the point's row";
    for (int y = 110; y <= 130; ++y) EXPECT_FALSE(ink(299, y)) << "nothing left of the point's column";
    // The arrow is captured down to row 125 and down to row 130. Each cut is tested by itself,
    // since the shorter one must hold together without the rows below it.
    for (int bottom : {125, 130}) {
        // One solid shape: every pixel of the cut is reached from the point.
        std::set<std::pair<int, int>> seen;
        // A flood fill from the point. A pixel outside the cut, without ink or already in `seen`
        // is dropped, so each inked one is spread from once and the loop ends. Only the four
        // direct neighbours count; pieces that touch at a corner are separate.
        std::vector<std::pair<int, int>> stack{{300, 110}};
        while (!stack.empty()) {
            auto [x, y] = stack.back();
            stack.pop_back();
            if (x < 300 || x > 330 || y < 110 || y > bottom || !ink(x, y) || !seen.insert({x, y}).second) continue;
            stack.insert(stack.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
        }
        int all = 0;
        for (int y = 110; y <= bottom; ++y)
            for (int x = 300; x <= 330; ++x) all += ink(x, y);
        // Ink that the fill did not reach would make `all` the larger of the two.
        EXPECT_EQ(static_cast<int>(seen.size()), all) << "cut down to row " << bottom;
        EXPECT_GT(all, 100) << "a solid arrow, not a stroke";
        EXPECT_FALSE(blank(300, bottom, 330, bottom)) << "the shaft reaches the cut's last row " << bottom;
    }
}

// Ten columns on each side, 88 to 97 and 325 to 334, which leaves the vernier itself the columns
// 98 to 324 that EnlargedVernier searches.
TEST_F(CaliperPicture, TheEnlargedVernierKeepsItsWipingColumnsBlack) {
    EXPECT_TRUE(blank(88, 141, 97, 158));
    EXPECT_TRUE(blank(325, 141, 334, 158));
}

// The vernier's marks hang from its top row; its outline runs the full height.
class EnlargedVernier : public CaliperPicture {
protected:
    // Sorts the columns with ink in the top row 141: one inked through all 18 rows down to 158 is
    // outline, and one with a gap is a mark. The picture must be on the display first, hence the
    // base's SetUp before the search.
    void SetUp() override {
        CaliperPicture::SetUp();
        for (int x = 98; x <= 324; ++x) {
            if (!ink(x, 141)) continue;
            bool full_height = true;
            for (int y = 141; y <= 158; ++y) full_height = full_height && ink(x, y);
            if (!full_height) marks.push_back(x);
        }
    }
    // Where picture column c shows with the narrow image at vernier position n
    // of lesson 2: its left column 97 at x = n; main-scale marks at 18 + 10·m.
    static bool on_main_mark(int n, int column) { return (n + column - 97 - 18) % 10 == 0; }
    // Gives the numbers of the marks, not their columns. At n = 107 mark 7 stands in column 115 +
    // 7·9 = 178, and 107 + 178 - 97 - 18 = 170 is a multiple of 10, so the result is 7.
    std::vector<int> lined_up(int n) const {
        std::vector<int> out;
        for (size_t k = 0; k < marks.size(); ++k)
            if (on_main_mark(n, marks[k])) out.push_back(static_cast<int>(k));
        return out;
    }
    // Columns of the marks from left to right, so that the index is the mark's number.
    std::vector<int> marks;
};

TEST_F(EnlargedVernier, HasElevenMarksEvenlySpacedFromTheZeroMarkInColumn115) {
    ASSERT_EQ(marks.size(), 11u);
    EXPECT_EQ(marks[0], 115);
    const int division = marks[1] - marks[0];
    // Both spacings are one short of a multiple of 10, so each mark shifts by one against the main
    // scale and the readings come out the same with either.
    EXPECT_TRUE(division == 9 || division == 19) << division;
    for (size_t k = 1; k < marks.size(); ++k) EXPECT_EQ(marks[k] - marks[k - 1], division) << "mark " << k;
}

// The position is in tenths of a millimetre, and the mark that lines up is its last digit. With a
// last digit of 0 both end marks do, as they lie 90 or 190 columns apart.
TEST_F(EnlargedVernier, LinesUpWithTheMainScaleAsTheLessonSays) {
    EXPECT_EQ(lined_up(230), (std::vector<int>{0, 10})) << "23.0 mm";
    EXPECT_EQ(lined_up(107), (std::vector<int>{7})) << "10.7 mm";
    EXPECT_EQ(lined_up(243), (std::vector<int>{3})) << "24.3 mm";
}

TEST_F(EnlargedVernier, NumbersItsMarksFrom0To10InTheFontCentredUnderThem) {
    // Must stop the test when it fails, because the loop below indexes marks 0 to 10.
    ASSERT_EQ(marks.size(), 11u);
    for (int k = 0; k <= 10; ++k) {
        const std::string figures = std::to_string(k);
        const int width = 8 * static_cast<int>(figures.size());
        // Tries each place from row 142 on where the 8 rows of a figure still end by row 158, and
        // up to two columns either side of centred. For 0, 8 pixels wide under column 115, the
        // left edge may be 109 to 113.
        bool found = false;
        for (int y = 142; y + 7 <= 158 && !found; ++y)
            for (int left = marks[k] - width / 2 - 2; left <= marks[k] - width / 2 + 2 && !found; ++left) {
                bool all = true;
                for (size_t i = 0; i < figures.size(); ++i) {
                    const Glyph& g = kFontCp437[static_cast<unsigned char>(figures[i])];
                    // Bit 0x80 is the leftmost pixel of a glyph's row. Blank pixels must match as
                    // well, so other ink inside the figure's cell makes that place fail.
                    for (int r = 0; r < 8; ++r)
                        for (int b = 0; b < 8; ++b)
                            all = all && ink(left + 8 * static_cast<int>(i) + b, y + r) == ((g[r] & (0x80 >> b)) != 0);
                }
                found = all;
            }
        EXPECT_TRUE(found) << "figure " << k << " under the mark at " << marks[k];
    }
}

// No capture in the list goes below row 158, the last row kept, so the cut picture must give the
// same bytes as the whole one.
TEST_F(CaliperPicture, CutToItsFirst159RowsItStillServesEveryCaptureOfTheLessons) {
    ImageBuffer cut(8092);
    capture(display, cut, 0, 0, 639, 158);
    const Rect captures[] = {{1, 1, 639, 99}, {300, 110, 330, 125}, {300, 110, 330, 130}, {97, 141, 334, 158},
                             {88, 141, 334, 158}};
    std::vector<std::vector<uint8_t>> full;
    // These captures must come before the cut picture is shown, since that replaces what is on the
    // display. The bytes are copied out because each buffer lasts for one pass only.
    for (const Rect& r : captures) {
        ImageBuffer b(8092);
        capture(display, b, r.x1, r.y1, r.x2, r.y2);
        full.emplace_back(b.bytes().begin(), b.bytes().end());
    }
    test::show_caliper_picture(display, picture_file(cut));
    // 4 + 159 · 80 = 12724 bytes: the cut file really holds 159 rows and no more.
    EXPECT_EQ(word(picture_file(cut), 5), 4 + 159 * 80);
    for (size_t i = 0; i < std::size(captures); ++i) {
        ImageBuffer b(8092);
        capture(display, b, captures[i].x1, captures[i].y1, captures[i].x2, captures[i].y2);
        EXPECT_EQ(std::vector<uint8_t>(b.bytes().begin(), b.bytes().end()), full[i]) << "capture " << i;
    }
}

}  // namespace
}  // namespace vm
