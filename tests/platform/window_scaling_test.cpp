// The courseware's window at the sizes of the usual screens: every pixel of
// the screen drawn the same size (sharp scaling), 4:3, in every state of
// the window: full-screen, a window, resized, without a window manager, and
// full-screen again when one starts late.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/window_session.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

using namespace std::chrono_literals;

// Lesson 1's screens before its tour: the caliper with its scales' marks
// one pixel wide, nothing moving, and no arrow that the mouse steers (the
// pointer stands over the window while it is moved and resized).
class TourWindow : public WindowSession {
public:
    explicit TourWindow(Size desktop, XServer::WindowManager manager = XServer::WindowManager::AtOnce)
        : WindowSession(desktop, manager) {
        const std::string to_the_parts =
            kStartLessonOne + "<snap intro><space>" + expect("Je moet natuurlijk wel eerst de namen leren");
        EXPECT_EQ(runner_.run(to_the_parts + "<snap parts>").status, 0);
        EXPECT_EQ(runner_.snapshot("parts").text_at(14, 25, 20), "Je moet natuurlijk w");
        tour_ = snapshot("parts");
    }
    // Starts lesson 1 and goes on to the screen of its parts, each screen waited for.
    std::string open_tour() {
        for (auto [keys, screen] : {std::pair{"1", "intro"}, std::pair{"space", "parts"}}) {
            x_.run(std::string("xdotool key ") + keys);
            std::string wrong = not_showing(snapshot(screen), desktop_);
            if (!wrong.empty()) return std::string(screen) + ": " + wrong;
        }
        return "";
    }
    Image tour_;
};

class WindowScaling : public testing::TestWithParam<Size> {};

TEST_P(WindowScaling, EveryPixelTheSameSizeAtFourByThreeFullScreenInAWindowAndResized) {
    const Size desktop = GetParam();
    TourWindow w(desktop);
    w.start_program();
    w.x_.wait_for_active_window("velmorante");
    ASSERT_EQ(w.open_tour(), "");
    w.x_.run("xdotool key alt+Return");
    EXPECT_EQ(w.not_showing(w.tour_, windowed(desktop)), "");
    Size odd = {desktop.width * 3 / 5 + 7, desktop.height * 3 / 5 + 3};
    w.x_.run("xdotool windowsize --sync " + w.window_ + " " + std::to_string(odd.width) + " " +
             std::to_string(odd.height));
    EXPECT_EQ(w.not_showing(w.tour_, odd), "");
    w.x_.run("xdotool key alt+Return");
    EXPECT_EQ(w.not_showing(w.tour_, desktop), "");
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowScaling,
                         testing::Values(Size{1920, 1080}, Size{1366, 768}, Size{1280, 1024}, Size{800, 600}),
                         [](const testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Started on a bare X server (a kiosk PC, a desktop whose window manager
// comes late) the window covers the screen by itself, Alt+Enter still makes
// it a window and full-screen again, and a window manager that starts then
// keeps it full-screen.
TEST(WindowScalingLateManager, FullScreenWithoutAWindowManagerAndWhenOneStartsLater) {
    const Size desktop = {1366, 768};
    TourWindow w(desktop, XServer::WindowManager::Later);
    w.start_program();
    // Without a window manager the keys go to the window under the pointer,
    // which the server puts in the middle of the screen.
    ASSERT_EQ(w.open_tour(), "");
    w.x_.run("xdotool key alt+Return");
    EXPECT_EQ(w.not_showing(w.tour_, windowed(desktop)), "");
    w.x_.run("xdotool key alt+Return");
    EXPECT_EQ(w.not_showing(w.tour_, desktop), "");
    ASSERT_FALSE(w.managed());

    w.x_.start_window_manager();
    auto deadline = std::chrono::steady_clock::now() + XServer::kPatience;
    while (!w.managed() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(w.managed()) << "the window manager never took the window";
    EXPECT_EQ(w.not_showing(w.tour_, desktop), "");
    std::string geometry = w.x_.run("xwininfo -id " + w.window_);
    EXPECT_NE(geometry.find("Absolute upper-left X:  0\n"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Absolute upper-left Y:  0\n"), std::string::npos) << geometry;
    // The window manager holds it as full-screen: Alt+Enter gives the window and back.
    w.x_.wait_for_active_window("velmorante");
    w.x_.run("xdotool key alt+Return");
    EXPECT_EQ(w.not_showing(w.tour_, windowed(desktop)), "");
    w.x_.run("xdotool key alt+Return");
    EXPECT_EQ(w.not_showing(w.tour_, desktop), "");
}

// scaling = integer in the class folder's settings: whole multiples, 1 × 2
// device pixels on 1366 × 768, centred; the account's own sharp goes before it.
TEST(WindowScalingSetting, IntegerFromTheClassFolderAndTheAccountsOwnChoiceBeforeIt) {
    const Size desktop = {1366, 768};
    TourWindow w(desktop);
    w.runner_.write_file("velmorante.ini", "scaling = integer\n");
    w.start_program();
    w.x_.wait_for_active_window("velmorante");
    w.x_.run("xdotool key 1");
    EXPECT_EQ(w.not_showing(w.snapshot("intro"), desktop, ScreenPlace{363, 184, 640, 400}, Edges::Whole), "");
    w.program_.reset();

    std::filesystem::create_directories(w.runner_.folder() / "config" / "velmorante");
    w.runner_.write_file("config/velmorante/velmorante.ini", "scaling = sharp\n");
    w.start_program({"XDG_CONFIG_HOME=" + (w.runner_.folder() / "config").string()});
    w.x_.wait_for_active_window("velmorante");
    w.x_.run("xdotool key 1");
    EXPECT_EQ(w.not_showing(w.snapshot("intro"), desktop), "");
}

}  // namespace
}  // namespace vm::test
