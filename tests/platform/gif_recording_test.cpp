// The GIF a recording writes, frame by frame: the picture at 640 × 200 in
// the CGA colours, and durations in hundredths that never drift from the
// times the frames were shown at.
#include "platform/gif_recording.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "support/gif_frames.h"
#include "support/scratch_folder.h"

namespace vm::test {
namespace {

// A frame of one CGA colour, `width` wide, with a white pixel at (x, 0).
Frame frame_of(int colour, int width = 640, int x = -1) {
    // Pixels lie row after row, so an index below the width falls in the top row; the default x of
    // -1 leaves the frame in one colour.
    Frame f{width, 200, std::vector<uint32_t>(static_cast<size_t>(width) * 200, cga_colour(colour))};
    if (x >= 0) f.rgb[static_cast<size_t>(x)] = cga_colour(15);
    return f;
}

struct Shown {
    int colour;
    uint64_t at;  // microseconds
};

struct TimingCase {
    const char* what;
    std::vector<Shown> frames;
    // The time the recording ends, in microseconds like the times above; it settles how long the
    // last frame stands.
    uint64_t ended;
    std::vector<int> colours;     // of the frames written, by their top left pixel
    std::vector<int> hundredths;  // how long each stands
};

// Times are rounded to hundredths from the start, not frame by frame. In the first case the frames
// begin at 0, 5, 11, 16 and 22 and the end is 27, which gives 5, 6, 5, 6, 5; rounding each step of
// 54925 by itself would give 25 in all. In the third, colour 2 would stand from 10 to 11, so
// colour 3 takes its place from 10 to 20. In the fourth, 70000 hundredths are split into 65535 and
// 4465, and the last frame's single hundredth is raised to 2.
const TimingCase kTimings[] = {
    {"the clock's steps: 5 and 6 hundredths, never drifting",
     {{1, 0}, {2, 54925}, {1, 109850}, {2, 164775}, {1, 219701}},
     274626,
     {1, 2, 1, 2, 1},
     {5, 6, 5, 6, 5}},
    {"a frame equal to the one before lengthens it", {{1, 0}, {1, 30000}, {2, 50000}}, 100000, {1, 2}, {5, 5}},
    {"a frame of less than two hundredths gives way to the next, from its start",
     {{1, 0}, {2, 100000}, {3, 110000}, {4, 200000}},
     300000,
     {1, 3, 4},
     {10, 10, 10}},
    {"a frame longer than a GIF frame holds goes on unchanged",
     {{1, 0}, {2, 700000000}},
     700010000,
     {1, 1, 2},
     {65535, 4465, 2}},
    {"the last frame stands until the end, two hundredths at the least", {{1, 5000000}}, 5000000, {1}, {2}},
};

class GifRecordingTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return scratch_.path() / "r.gif"; }
    ScratchFolder scratch_;
};

TEST_F(GifRecordingTest, WritesEachFrameForTheTimeItWasShown) {
    for (const TimingCase& c : kTimings) {
        SCOPED_TRACE(c.what);
        {
            // The block destroys the recording before the GIF is read back, and every case writes
            // to the same path, replacing the file of the case before.
            GifRecording recording(file());
            for (const Shown& s : c.frames) recording.shown(frame_of(s.colour), s.at);
            recording.ended(c.ended);
            recording.finish();
        }
        GifAnimation gif = read_gif(file());
        std::vector<int> colours, hundredths;
        for (const GifFrame& f : gif.frames) {
            // Turns the top left pixel back into its colour number. A pixel that is none of the 16
            // colours ends the search at 16, which matches no expected number.
            int index = 0;
            while (index < 16 && cga_colour(index) != f.picture.at(0, 0)) ++index;
            colours.push_back(index);
            hundredths.push_back(f.hundredths);
        }
        EXPECT_EQ(colours, c.colours);
        EXPECT_EQ(hundredths, c.hundredths);
    }
}

TEST_F(GifRecordingTest, DrawsTheDisplayAt640By200InTheCgaColoursAndA320PixelModeTwiceAsWide) {
    {
        GifRecording recording(file());
        recording.shown(frame_of(4, 640, 7), 0);
        // In a frame 320 wide each pixel is drawn as two: the white one at 7 must come out at 14
        // and 15, with its neighbours 13 and 16 still in the frame's colour.
        recording.shown(frame_of(2, 320, 7), 100000);
        recording.ended(200000);
        recording.finish();
    }
    GifAnimation gif = read_gif(file());
    EXPECT_EQ(gif.width, 640);
    EXPECT_EQ(gif.height, 200);
    EXPECT_EQ(gif.colours, 16);
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.frames[0].picture.rgb, frame_of(4, 640, 7).rgb);
    const Image& wide = gif.frames[1].picture;
    EXPECT_EQ(wide.at(13, 0), cga_colour(2));
    EXPECT_EQ(wide.at(14, 0), cga_colour(15));
    EXPECT_EQ(wide.at(15, 0), cga_colour(15));
    EXPECT_EQ(wide.at(16, 0), cga_colour(2));
    EXPECT_EQ(wide.at(639, 199), cga_colour(2));
}

TEST_F(GifRecordingTest, IsInPlaceOnlyOnceFinishedAndNeverOverAFolder) {
    {
        GifRecording recording(file());
        recording.shown(frame_of(1), 0);
        // Nothing may appear under the final name while recording. The block then ends without
        // finish(), and the folder must be empty afterwards, so a file under another name would
        // fail the test too.
        EXPECT_FALSE(std::filesystem::exists(file()));
    }
    EXPECT_TRUE(std::filesystem::is_empty(scratch_.path())) << "an unfinished recording left a file";
    std::filesystem::create_directory(file());
    try {
        // The folder standing at the path has to be refused when the recording is constructed,
        // before a frame is shown, with the system's own code for "is a directory".
        GifRecording recording(file());
        ADD_FAILURE() << "a recording over a folder";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code().value(), EISDIR);
    }
}

}  // namespace
}  // namespace vm::test
