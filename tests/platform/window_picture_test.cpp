// The window's pixels when only what changed is sent: always the same as
// the whole frame scaled afresh. SDL's dummy video driver gives windows
// with a surface in memory, without a display.
#include "platform/window/window_picture.h"

#include <gtest/gtest.h>

#include <cstring>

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

}  // namespace
}  // namespace vm
