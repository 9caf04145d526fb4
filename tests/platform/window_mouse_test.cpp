// The mouse in the real window on a virtual X server: moved with xdotool,
// it puts lesson 2's arrow where the keys put it in the headless runner, a
// click on VERDER goes on and one beside it misses as the space bar does,
// a drag slides the vernier as the keys do, and the desktop's pointer is
// hidden over the picture and shown over the black bars beside it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lesson_vernier/lesson_two_support.h"
#include "platform/x_pointer.h"
#include "support/images.h"
#include "support/process.h"
#include "support/runner.h"
#include "support/x_server.h"

namespace vm::test {
namespace {

using namespace std::chrono_literals;

// Full-screen on a 1000 × 600 desktop, the 640 × 200 picture fills the
// 800 × 600 between the bars, each of its pixels 1.25 × 3 of the window's.
constexpr int kDesktopWidth = 1000;
constexpr int kDesktopHeight = 600;
constexpr int kPictureLeft = 100;
constexpr int kPictureWidth = 800;

// The window's pixel at the centre of the picture's pixel (x, y).
std::string window_point(int x, int y) {
    return std::to_string(kPictureLeft + (2 * x + 1) * kPictureWidth / (2 * 640)) + " " +
           std::to_string((2 * y + 1) * kDesktopHeight / (2 * 200));
}

// Whether the window shows the snapshot: every pixel of it at its centre.
bool shows_snapshot(const Image& shot, const Image& snap) {
    if (shot.width != kDesktopWidth || shot.height != kDesktopHeight) return false;
    for (int y = 0; y < snap.height; ++y)
        for (int x = 0; x < snap.width; ++x) {
            int wx = kPictureLeft + (2 * x + 1) * kPictureWidth / (2 * snap.width);
            int wy = (2 * y + 1) * kDesktopHeight / (2 * snap.height);
            if (shot.at(wx, wy) != snap.at(x, y)) return false;
        }
    return true;
}

// Generous, for a machine busy with the whole test suite: every wait ends as
// soon as what it waits for is there.
constexpr auto kPatience = 30s;

class WindowMouse : public testing::Test {
protected:
    WindowMouse() : x_(kDesktopWidth, kDesktopHeight) {
        install_caliper_picture(runner_);
        // The picture scaled by nearest neighbours, so that each of its
        // pixels shows unblended at the centre of its window pixels.
        std::filesystem::create_directories(runner_.folder() / "config" / "velmorante");
        std::ofstream(runner_.folder() / "config" / "velmorante" / "velmorante.ini") << "scaling = nearest\n";
    }

    // The headless runner's snapshot at the end of `keys`.
    Image snapshot(const std::string& keys) {
        RunResult r = runner_.run(keys + "<snap expected>");
        if (r.status != 0) throw std::runtime_error("the headless run ended with " + std::to_string(r.status));
        return read_png(runner_.snapshots() / "expected.png");
    }

    std::unique_ptr<Process> start_program() {
        Launch launch;
        launch.argv = {VM_PROGRAM};
        launch.folder = runner_.folder();
        launch.environment = {x_.display_variable(), "ASAN_OPTIONS=detect_leaks=0",
                              "XDG_CONFIG_HOME=" + (runner_.folder() / "config").string()};
        auto program = std::make_unique<Process>(launch);
        window_ = x_.wait_for_active_window("velmorante");
        return program;
    }

    // Takes screenshots until the window shows the snapshot.
    testing::AssertionResult shows(const Image& snap) {
        std::filesystem::path file = runner_.folder() / "window.xwd";
        for (auto deadline = std::chrono::steady_clock::now() + kPatience; std::chrono::steady_clock::now() < deadline;) {
            try {
                x_.run("xwd -silent -id " + window_ + " -out " + file.string());
                if (shows_snapshot(read_xwd(file), snap)) return testing::AssertionSuccess();
            } catch (const std::runtime_error&) {
                // xwd cannot read a window that the window manager is still placing.
            }
        }
        return testing::AssertionFailure() << "the window never showed the snapshot within " << kPatience.count()
                                            << " s";
    }

    // Waits until the X server's pointer is hidden (or shown).
    testing::AssertionResult pointer_is(bool hidden) {
        for (auto deadline = std::chrono::steady_clock::now() + kPatience; std::chrono::steady_clock::now() < deadline;)
            if (pointer_hidden(x_.display()) == hidden) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the pointer was never " << (hidden ? "hidden" : "shown");
    }

    void mouse(const std::string& xdotool) { x_.run("xdotool " + xdotool); }

    Runner runner_;
    XServer x_;
    std::string window_;
};

TEST_F(WindowMouse, PutsTheArrowWhereTheKeysPutItClicksAsTheSpaceBarAndHidesThePointerOverThePicture) {
    Image on_verder = snapshot(std::string(kStartLesson) + repeat("<left>", 4) + repeat("<down>", 5));
    Image missed = snapshot(std::string(kStartLesson) + repeat("<left>", 8) + repeat("<down>", 5) + " ");
    Image next = snapshot(std::string(kStartLesson) + kClick);

    auto program = start_program();
    mouse("key 2");
    mouse("mousemove --window " + window_ + " " + window_point(556, 130));
    EXPECT_TRUE(shows(on_verder)) << "the arrow at (556,130)";
    EXPECT_TRUE(pointer_is(true)) << "over the picture";
    mouse("mousemove --window " + window_ + " 50 300");
    EXPECT_TRUE(pointer_is(false)) << "over the black bar";

    mouse("mousemove --window " + window_ + " " + window_point(516, 130) + " click 1");
    EXPECT_TRUE(shows(missed)) << "after a click beside VERDER";
    mouse("mousemove --window " + window_ + " " + window_point(556, 130) + " click 1");
    EXPECT_TRUE(shows(next)) << "after a click on VERDER";
    EXPECT_TRUE(pointer_is(true));

}

// Clicked through to exercise part 1's demonstration, a drag over the scale
// region slides the vernier 3 mm, as three presses of the right key do.
TEST_F(WindowMouse, ClicksThroughTheScreensAndDragsTheVernierAsTheKeysSlideIt) {
    std::vector<Image> screens;
    for (int clicks = 0; clicks <= 6; ++clicks) screens.push_back(snapshot(kStartLesson + repeat(kClick, clicks)));
    Image dragged = snapshot(kStartLesson + repeat(kClick, 6) + repeat("<right>", 3));

    auto program = start_program();
    mouse("key 2");
    for (int clicks = 0; clicks < 6; ++clicks) {
        ASSERT_TRUE(shows(screens[clicks])) << "screen " << clicks + 1;
        mouse("mousemove --window " + window_ + " " + window_point(556, 130) + " click 1");
    }
    ASSERT_TRUE(shows(screens[6])) << "the demonstration";
    mouse("mousemove --window " + window_ + " " + window_point(300, 50) + " mousedown 1 mousemove --window " + window_ +
          " " + window_point(330, 50) + " mouseup 1");
    EXPECT_TRUE(shows(dragged));
}

}  // namespace
}  // namespace vm::test
