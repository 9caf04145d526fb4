// The courseware's window at the sizes of the usual screens: every pixel of
// the screen drawn the same size (sharp scaling), 4:3, in every state of
// the window: full-screen, a window, resized, without a window manager, and
// full-screen again when one starts late.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "support/even_pixels.h"
#include "support/images.h"
#include "support/process.h"
#include "support/runner.h"
#include "support/x_server.h"

namespace vm::test {
namespace {

using namespace std::chrono_literals;

// The largest 4:3 rectangle in a window, centred, as the window places its picture.
ScreenPlace four_by_three(int width, int height) {
    if (width * 3 > height * 4) return {(width - height * 4 / 3) / 2, 0, height * 4 / 3, height};
    return {0, (height - width * 3 / 4) / 2, width, width * 3 / 4};
}

struct Size {
    int width, height;
};

class ScaledWindow {
public:
    explicit ScaledWindow(Size desktop, XServer::WindowManager manager = XServer::WindowManager::AtOnce)
        : desktop_(desktop), x_(desktop.width, desktop.height, manager) {
        // Lesson 2's first screen, and the one after a click in VERDER: the
        // ruler's and the vernier's marks one pixel wide.
        EXPECT_EQ(runner_.run("2<snap arrow><down><down><down><space><snap slid>").status, 0);
        arrow_ = read_png(runner_.snapshots() / "arrow.png");
        slid_ = read_png(runner_.snapshots() / "slid.png");
    }

    // `environment` is added to the program's.
    void start_program(const std::vector<std::string>& environment = {}) {
        Launch launch;
        launch.argv = {VM_PROGRAM};
        launch.folder = runner_.folder();
        launch.environment = {x_.display_variable(), "ASAN_OPTIONS=detect_leaks=0"};
        launch.environment.insert(launch.environment.end(), environment.begin(), environment.end());
        program_ = std::make_unique<Process>(launch);
        // A window of the program before may still be there for a moment.
        std::string before = window_;
        auto deadline = std::chrono::steady_clock::now() + XServer::kPatience;
        do {
            std::string ids = x_.run("xdotool search --sync --onlyvisible --name '^velmorante$'");
            window_ = ids.substr(0, ids.find('\n'));
        } while (window_ == before && std::chrono::steady_clock::now() < deadline);
    }

    // Takes screenshots until the window is `size` and shows `snap` in even
    // pixels at 4:3 (or in `place`, with `edges`); what it showed last when it never does.
    ::testing::AssertionResult shows(const Image& snap, Size size, std::optional<ScreenPlace> place = {},
                                     Edges edges = Edges::Blended) const {
        std::filesystem::path file = runner_.folder() / "window.xwd";
        std::string last = "no screenshot";
        auto deadline = std::chrono::steady_clock::now() + XServer::kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            try {
                x_.run("xwd -silent -id " + window_ + " -out " + file.string());
            } catch (const std::runtime_error& e) {
                last = e.what();  // a window being mapped or moved cannot be read for a moment
                continue;
            }
            Image shot = read_xwd(file);
            if (shot.width != size.width || shot.height != size.height) {
                last = "the window is " + std::to_string(shot.width) + " x " + std::to_string(shot.height);
                continue;
            }
            last = uneven_pixels(shot, snap, place.value_or(four_by_three(size.width, size.height)), edges);
            if (last.empty()) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "within " << XServer::kPatience.count() << " s the "
                                             << size.width << " x " << size.height << " window never showed the "
                                             << "snapshot in even pixels: " << last;
    }

    // Whether a window manager has taken the window into its frame.
    bool managed() const {
        std::string tree = x_.run("xwininfo -tree -id " + window_);
        size_t parent = tree.find("Parent window id:");
        return parent != std::string::npos &&
               tree.substr(parent, tree.find('\n', parent) - parent).find("(the root window)") == std::string::npos;
    }

    Size desktop_;
    Runner runner_;
    XServer x_;
    Image arrow_;
    Image slid_;
    std::unique_ptr<Process> program_;
    std::string window_;
};

class WindowScaling : public testing::TestWithParam<Size> {};

// The window Alt+Enter gives: the largest 4:3 size within four fifths of the desktop.
Size windowed(Size desktop) {
    ScreenPlace p = four_by_three(desktop.width * 4 / 5, desktop.height * 4 / 5);
    return {p.width, p.height};
}

TEST_P(WindowScaling, EveryPixelTheSameSizeAtFourByThreeFullScreenInAWindowAndResized) {
    ScaledWindow w(GetParam());
    Size desktop = GetParam();
    w.start_program();
    w.x_.wait_for_active_window("velmorante");
    w.x_.run("xdotool key 2");
    EXPECT_TRUE(w.shows(w.arrow_, desktop));
    w.x_.run("xdotool key Down Down Down space");
    EXPECT_TRUE(w.shows(w.slid_, desktop));
    w.x_.run("xdotool key alt+Return");
    EXPECT_TRUE(w.shows(w.slid_, windowed(desktop)));
    Size odd = {desktop.width * 3 / 5 + 7, desktop.height * 3 / 5 + 3};
    w.x_.run("xdotool windowsize --sync " + w.window_ + " " + std::to_string(odd.width) + " " +
             std::to_string(odd.height));
    EXPECT_TRUE(w.shows(w.slid_, odd));
    w.x_.run("xdotool key alt+Return");
    EXPECT_TRUE(w.shows(w.slid_, desktop));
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
    ScaledWindow w(desktop, XServer::WindowManager::Later);
    w.start_program();
    // Without a window manager the keys go to the window under the pointer,
    // which the server puts in the middle of the screen.
    w.x_.run("xdotool key 2");
    EXPECT_TRUE(w.shows(w.arrow_, desktop));
    w.x_.run("xdotool key alt+Return");
    EXPECT_TRUE(w.shows(w.arrow_, windowed(desktop)));
    w.x_.run("xdotool key alt+Return");
    EXPECT_TRUE(w.shows(w.arrow_, desktop));
    ASSERT_FALSE(w.managed());

    w.x_.start_window_manager();
    auto deadline = std::chrono::steady_clock::now() + XServer::kPatience;
    while (!w.managed() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(w.managed()) << "the window manager never took the window";
    EXPECT_TRUE(w.shows(w.arrow_, desktop));
    std::string geometry = w.x_.run("xwininfo -id " + w.window_);
    EXPECT_NE(geometry.find("Absolute upper-left X:  0\n"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Absolute upper-left Y:  0\n"), std::string::npos) << geometry;
    // The window manager holds it as full-screen: its Alt+Enter gives the window and back.
    w.x_.wait_for_active_window("velmorante");
    w.x_.run("xdotool key alt+Return");
    EXPECT_TRUE(w.shows(w.arrow_, windowed(desktop)));
    w.x_.run("xdotool key alt+Return");
    EXPECT_TRUE(w.shows(w.arrow_, desktop));
}

// scaling = integer in the class folder's settings: whole multiples, 1 × 2
// device pixels on 1366 × 768, centred; the account's own sharp goes before it.
TEST(WindowScalingSetting, IntegerFromTheClassFolderAndTheAccountsOwnChoiceBeforeIt) {
    const Size desktop = {1366, 768};
    ScaledWindow w(desktop);
    w.runner_.write_file("velmorante.ini", "scaling = integer\n");
    w.start_program();
    w.x_.wait_for_active_window("velmorante");
    w.x_.run("xdotool key 2");
    EXPECT_TRUE(w.shows(w.arrow_, desktop, ScreenPlace{363, 184, 640, 400}, Edges::Whole));
    w.program_.reset();

    std::filesystem::create_directories(w.runner_.folder() / "config" / "velmorante");
    w.runner_.write_file("config/velmorante/velmorante.ini", "scaling = sharp\n");
    w.start_program({"XDG_CONFIG_HOME=" + (w.runner_.folder() / "config").string()});
    w.x_.wait_for_active_window("velmorante");
    w.x_.run("xdotool key 2");
    EXPECT_TRUE(w.shows(w.arrow_, desktop));
}

}  // namespace
}  // namespace vm::test
