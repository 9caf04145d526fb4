// The window's pixels when only what changed is sent: always the same as
// the whole frame scaled afresh; and the pixels even at any window size, as
// the scaling says. SDL's dummy video driver gives windows with a surface
// in memory, without a display.
#include "platform/window/window_picture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/even_pixels.h"

namespace vm {
namespace {

// SDL offers its dummy driver only when it is asked for by name.
class DummyVideo {
public:
    DummyVideo() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ok_ = SDL_VideoInit("dummy") == 0;
    }
    ~DummyVideo() {
        if (ok_) SDL_VideoQuit();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

struct Window {
    Window(int width, int height)
        : window(SDL_CreateWindow("picture", 0, 0, width, height, SDL_WINDOW_HIDDEN)) {}
    ~Window() { SDL_DestroyWindow(window); }
    std::vector<uint8_t> pixels() const {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        const auto* p = static_cast<const uint8_t*>(s->pixels);
        return std::vector<uint8_t>(p, p + static_cast<size_t>(s->pitch) * s->h);
    }
    test::Image image() const {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        test::Image shot{s->w, s->h, std::vector<uint32_t>(static_cast<size_t>(s->w) * s->h)};
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                uint8_t r, g, b;
                uint32_t pixel;
                std::memcpy(&pixel, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
                SDL_GetRGB(pixel, s->format, &r, &g, &b);
                shot.rgb[y * s->w + x] = uint32_t{r} << 16 | uint32_t{g} << 8 | b;
            }
        return shot;
    }
    SDL_Window* window;
};

struct Box {
    int x1, y1, x2, y2;
};

// A 640 × 200 frame of stripes, with boxes painted in another colour.
void stripes(Frame& f, std::initializer_list<Box> boxes = {}) {
    f.width = 640;
    f.height = 200;
    f.rgb.resize(640 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) f.rgb[y * 640 + x] = (x / 3 + y) % 2 ? 0xFFFFFF : 0x0000AA;
    for (const Box& b : boxes)
        for (int y = b.y1; y <= b.y2; ++y)
            for (int x = b.x1; x <= b.x2; ++x) f.rgb[y * 640 + x] = 0xAA5500;
}

constexpr Box kArrow = {101, 37, 131, 57};
constexpr Box kCorner = {0, 199, 0, 199};

class WindowPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(video.ok()) << SDL_GetError();
    }
    DummyVideo video;
};

TEST_F(WindowPictureTest, ChangesSentAloneLeaveTheWindowAsTheWholeFrameScaledAfresh) {
    for (auto [width, height] : {std::pair{1000, 600}, std::pair{1920, 1080}, std::pair{333, 250}}) {
        Window changed(width, height);
        WindowPicture picture;
        stripes(picture.next());
        picture.show(changed.window, true);
        stripes(picture.next(), {kArrow});
        picture.show(changed.window, false);
        stripes(picture.next(), {kArrow, kCorner});
        picture.show(changed.window, false);

        Window whole(width, height);
        WindowPicture afresh;
        stripes(afresh.next(), {kArrow, kCorner});
        afresh.show(whole.window, true);
        EXPECT_TRUE(changed.pixels() == whole.pixels()) << width << " x " << height;
    }
}

TEST_F(WindowPictureTest, AFrameAsTheOneBeforeChangesNothingAndAWindowMadeLargerIsFilledAnew) {
    Window w(1000, 600);
    WindowPicture picture;
    stripes(picture.next());
    picture.show(w.window, true);
    std::vector<uint8_t> before = w.pixels();
    std::memset(SDL_GetWindowSurface(w.window)->pixels, 0x55, before.size());  // what showing nothing would not undo
    stripes(picture.next());
    picture.show(w.window, false);
    EXPECT_TRUE(w.pixels() != before) << "an unchanged frame was drawn again";

    SDL_SetWindowSize(w.window, 1200, 900);
    stripes(picture.next());
    picture.show(w.window, false);
    Window whole(1200, 900);
    WindowPicture afresh;
    stripes(afresh.next());
    afresh.show(whole.window, true);
    EXPECT_TRUE(w.pixels() == whole.pixels());
}

// Frames whose every pixel differs from its neighbours along one axis, in
// all sixteen CGA colours, and the same along the other: every edge shows.
test::Image cga_stripes(int width, bool across) {
    test::Image source{width, 200, std::vector<uint32_t>(static_cast<size_t>(width) * 200)};
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < width; ++x) source.rgb[y * width + x] = cga_colour((across ? x : y) * 7 + 3);
    return source;
}

test::Image shown(Scaling scaling, int width, int height, const test::Image& source, Rectangle& placed) {
    Window w(width, height);
    WindowPicture picture(scaling);
    picture.next() = Frame{source.width, source.height, source.rgb};
    picture.show(w.window, true);
    placed = picture.placed();
    return w.image();
}

struct WindowSize {
    int width, height;
};

// The sizes of the usual screens, a full-screen 1000 × 600 desktop and its
// window, and windows made odd sizes.
constexpr WindowSize kSizes[] = {{1920, 1080}, {1366, 768}, {1280, 1024}, {800, 600}, {1000, 600},
                                 {640, 480},   {701, 497},  {2560, 1440}, {1023, 1000}};

TEST_F(WindowPictureTest, SharpDrawsEveryPixelTheSameSizeAtFourByThreeInAnyWindow) {
    for (const WindowSize& size : kSizes)
        for (int width : {640, 320})
            for (bool across : {true, false}) {
                test::Image source = cga_stripes(width, across);
                Rectangle placed;
                test::Image shot = shown(Scaling::Sharp, size.width, size.height, source, placed);
                EXPECT_EQ(placed, letterbox(size.width, size.height));
                EXPECT_EQ(test::uneven_pixels(shot, source, {placed.x, placed.y, placed.width, placed.height}), "")
                    << size.width << " x " << size.height << ", " << width << (across ? " columns" : " rows");
            }
}

TEST_F(WindowPictureTest, IntegerDrawsWholeMultiplesNearestFourByThreeCentred) {
    struct Case {
        WindowSize size;
        Rectangle placed;  // 640 × 200 pixels of whole multiples
    };
    const Case cases[] = {
        {{1920, 1080}, {320, 40, 1280, 1000}},  // 2 × 5
        {{1366, 768}, {363, 184, 640, 400}},    // 1 × 2
        {{1280, 1024}, {0, 12, 1280, 1000}},    // 2 × 5
        {{800, 600}, {80, 100, 640, 400}},      // 1 × 2
        {{2560, 1440}, {320, 20, 1920, 1400}},  // 3 × 7
    };
    for (const Case& c : cases)
        for (int width : {640, 320}) {
            test::Image source = cga_stripes(width, true);
            Rectangle placed;
            test::Image shot = shown(Scaling::Integer, c.size.width, c.size.height, source, placed);
            EXPECT_EQ(placed, c.placed) << c.size.width << " x " << c.size.height;
            EXPECT_EQ(test::uneven_pixels(shot, source, {placed.x, placed.y, placed.width, placed.height},
                                          test::Edges::Whole),
                      "")
                << c.size.width << " x " << c.size.height << ", " << width;
        }
    // Too small a window for one whole multiple: as sharp.
    Rectangle placed;
    shown(Scaling::Integer, 600, 450, cga_stripes(640, true), placed);
    EXPECT_EQ(placed, letterbox(600, 450));
}

// The check of even pixels sees a picture that lacks a point of the
// source: one pixel, or a point two pixels wide and high, as a typed "."
// is in lesson 3's field.
TEST_F(WindowPictureTest, TheCheckOfEvenPixelsSeesAPointMissing) {
    for (const WindowSize& size : {WindowSize{1000, 600}, WindowSize{1920, 1080}, WindowSize{1366, 768}})
        for (int width : {640, 320})
            for (int point : {1, 2}) {
                test::Image dark{width, 200, std::vector<uint32_t>(static_cast<size_t>(width) * 200, 0)};
                Rectangle placed;
                test::Image shot = shown(Scaling::Sharp, size.width, size.height, dark, placed);
                test::Image source = dark;
                for (int y = 150; y < 150 + point; ++y)
                    for (int x = width / 2; x < width / 2 + point; ++x) source.rgb[y * width + x] = 0xFFFFFF;
                EXPECT_NE(test::uneven_pixels(shot, source, {placed.x, placed.y, placed.width, placed.height}), "")
                    << size.width << " x " << size.height << ", " << width << ", " << point;
            }
}

// Nearest neighbours, as the window drew before the scaling setting: pixels
// 2 or 3 device pixels wide at 1920 × 1080, which the check of even pixels sees.
TEST_F(WindowPictureTest, NearestDrawsPixelsOfSizesThatDifferByADevicePixel) {
    for (bool across : {true, false}) {
        test::Image source = cga_stripes(640, across);
        Rectangle placed;
        test::Image shot = shown(Scaling::Nearest, 1920, 1080, source, placed);
        EXPECT_EQ(placed, letterbox(1920, 1080));
        EXPECT_NE(test::uneven_pixels(shot, source, {placed.x, placed.y, placed.width, placed.height}), "");
        for (int x = 0; x < placed.width; ++x)  // every device pixel the source pixel under its centre
            ASSERT_EQ(shot.at(placed.x + x, placed.y + placed.height / 2),
                      source.at((2 * x + 1) * 640 / (2 * placed.width), 100));
    }
}

}  // namespace
}  // namespace vm
