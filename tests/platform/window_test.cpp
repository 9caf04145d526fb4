// The courseware in its real window, on a virtual X server with a window
// manager: what it shows, the keys it takes, what it costs while it waits.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/gif_frames.h"
#include "support/images.h"
#include "support/process.h"
#include "support/runner.h"
#include "support/shared_keys.h"
#include "support/x_server.h"

namespace vm::test {
namespace {

using namespace std::chrono_literals;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kInstrumented = true;
#elif defined(__has_feature)
constexpr bool kInstrumented = __has_feature(address_sanitizer);
#else
constexpr bool kInstrumented = false;
#endif

constexpr int kDesktopWidth = 1000;
constexpr int kDesktopHeight = 600;

// Where the 4:3 screen stands in a window of a given size.
struct Placement {
    int window_width, window_height;
    int x, y, width, height;
};

// Full-screen on the 1000 × 600 desktop: 800 × 600 between black bars.
constexpr Placement kFullScreen = {kDesktopWidth, kDesktopHeight, 100, 0, 800, 600};
// Alt+Enter's window: the largest 4:3 size within four fifths of the desktop.
constexpr Placement kWindowed = {640, 480, 0, 0, 640, 480};
// That window made wider: the screen keeps its shape.
constexpr Placement kWidened = {700, 480, 30, 0, 640, 480};

enum class Shown { Other, BlinkVisible, BlinkHidden };

// Reads the window pixel by pixel against the snapshot, at the centre of
// the area each snapshot pixel covers. Blinking cells may be in either phase.
Shown compare(const Image& shot, const Placement& p, const Image& snap, const Snapshot& cells) {
    if (shot.width != p.window_width || shot.height != p.window_height) return Shown::Other;
    long other = 0;
    long blink_not_visible = 0;
    long blink_not_hidden = 0;
    for (int y = 0; y < snap.height; ++y) {
        for (int x = 0; x < snap.width; ++x) {
            uint32_t shown = shot.at(p.x + (2 * x + 1) * p.width / (2 * snap.width),
                                     p.y + (2 * y + 1) * p.height / (2 * snap.height));
            if (cells.attribute(y / 8 + 1, x / 8 + 1) & 0x80) {
                blink_not_visible += shown != snap.at(x, y);
                blink_not_hidden += shown != 0x000000;  // the title screen's background
            } else {
                other += shown != snap.at(x, y);
            }
        }
    }
    if (other > 0) return Shown::Other;
    if (blink_not_visible == 0) return Shown::BlinkVisible;
    return blink_not_hidden == 0 ? Shown::BlinkHidden : Shown::Other;
}

// Generous, for a machine busy with the whole test suite: every wait ends as
// soon as what it waits for is there.
constexpr auto kPatience = 30s;

class Window : public ::testing::Test {
protected:
    // The account's own choice of nearest neighbours, which draws every
    // device pixel as the snapshot pixel under its centre, read here at
    // those centres (window_scaling_test.cpp reads the sharp scaling).
    Window() : x_(kDesktopWidth, kDesktopHeight) {
        std::filesystem::create_directories(runner_.folder() / "config" / "velmorante");
        runner_.write_file("config/velmorante/velmorante.ini", "scaling = nearest\n");
    }

    // `environment` is added to the program's, `arguments` to its command line.
    std::unique_ptr<Process> start_program(const std::vector<std::string>& environment = {},
                                           const std::vector<std::string>& arguments = {}) {
        Launch launch;
        launch.argv = {VM_PROGRAM};
        launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
        launch.folder = runner_.folder();
        // The display's libraries (D-Bus, the GL driver) keep allocations to the
        // end; the program's own are leak-checked in the headless runs.
        launch.environment = {x_.display_variable(), "ASAN_OPTIONS=detect_leaks=0",
                              "XDG_CONFIG_HOME=" + (runner_.folder() / "config").string()};
        launch.environment.insert(launch.environment.end(), environment.begin(), environment.end());
        auto program = std::make_unique<Process>(launch);
        window_ = x_.wait_for_active_window("velmorante");
        return program;
    }

    Image screenshot() const {
        std::filesystem::path file = runner_.folder() / "window.xwd";
        x_.run("xwd -silent -id " + window_ + " -out " + file.string());
        return read_xwd(file);
    }

    // Takes screenshots until the window shows the snapshot as placed, with
    // the blinking text visible and, when `both_phases`, hidden as well.
    ::testing::AssertionResult shows(const Placement& p, const Image& snap, const Snapshot& cells,
                                     bool both_phases = false) {
        bool visible = false;
        bool hidden = false;
        Image shot;
        std::string unreadable;
        auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!(visible && (hidden || !both_phases)) && std::chrono::steady_clock::now() < deadline) {
            try {
                shot = screenshot();
            } catch (const std::runtime_error& e) {
                // xwd cannot read a window that is being mapped again or is
                // partly off the screen while the window manager moves it.
                unreadable = e.what();
                continue;
            }
            Shown shown = compare(shot, p, snap, cells);
            visible |= shown == Shown::BlinkVisible;
            hidden |= shown == Shown::BlinkHidden;
        }
        if (!visible) {
            return ::testing::AssertionFailure() << "the " << shot.width << " x " << shot.height
                                                 << " window never showed the snapshot at " << p.x << "," << p.y
                                                 << " " << p.width << " x " << p.height << " within "
                                                 << kPatience.count() << " s (last unreadable screenshot: "
                                                 << (unreadable.empty() ? "none" : unreadable) << ")";
        }
        if (both_phases && !hidden) return ::testing::AssertionFailure() << "the blinking text never went dark";
        return ::testing::AssertionSuccess();
    }

    Runner runner_;
    XServer x_;
    std::string window_;
};

TEST_F(Window, ShowsTheSnapshotFullScreenInAWindowAndResizedAlwaysAtFourByThreeAndTakesKeys) {
    ASSERT_EQ(runner_.run(expect(kOnTheMainMenu) + "<snap menu>" + kStopTheProgram).status, 0);
    Image snap = read_png(runner_.snapshots() / "menu.png");
    Snapshot cells = runner_.snapshot("menu");

    auto program = start_program();
    EXPECT_TRUE(shows(kFullScreen, snap, cells, true));
    x_.run("xdotool key alt+Return");
    EXPECT_TRUE(shows(kWindowed, snap, cells));
    x_.run("xdotool windowsize --sync " + window_ + " " + std::to_string(kWidened.window_width) + " " +
           std::to_string(kWidened.window_height));
    EXPECT_TRUE(shows(kWidened, snap, cells));
    // Keys the menu ignores: typed text, Enter, Esc, cursor and function keys.
    x_.run("xdotool key --delay 20 x 0 5 space Return Escape Up Left F1 F12 Home");
    EXPECT_TRUE(shows(kWidened, snap, cells));
    x_.run("xdotool key alt+Return");
    EXPECT_TRUE(shows(kFullScreen, snap, cells));

    x_.run("xdotool key 4");
    EXPECT_EQ(program->wait_for_exit(kPatience), 0);
}

// The window manager's close reaches the program as the window's close, and
// SDL adds its quit to that for a last window unless told not to.
struct CloseCase {
    const char* what;
    std::vector<std::string> environment;
};

const CloseCase kCloses[] = {
    {"the window's close and SDL's quit", {}},
    {"the window's close alone", {"SDL_QUIT_ON_LAST_WINDOW_CLOSE=0"}},
};

TEST_F(Window, ClosingTheWindowEndsTheProgramAtOnce) {
    for (const CloseCase& c : kCloses) {
        SCOPED_TRACE(c.what);
        auto program = start_program(c.environment);
        x_.run("xdotool key alt+F4");  // the window manager's close
        EXPECT_EQ(program->wait_for_exit(kPatience), 0);
    }
}

// A settings file the courseware refuses: the window shows the message the
// headless runner shows, and a key ends the program with status 2.
TEST_F(Window, ShowsTheRefusalOfASettingsFileAndEndsWithStatusTwoAfterAKey) {
    runner_.write_file("velmorante.ini", "printer = spool:printer\n");
    std::filesystem::permissions(runner_.folder() / "velmorante.ini", std::filesystem::perms::all);
    ASSERT_EQ(runner_.run("<snap refusal>x").status, 2);
    Image snap = read_png(runner_.snapshots() / "refusal.png");
    Snapshot cells = runner_.snapshot("refusal");
    ASSERT_NE(cells.rows.at(1).find("niet te vertrouwen"), std::string::npos);

    auto program = start_program();
    EXPECT_TRUE(shows(kFullScreen, snap, cells));
    x_.run("xdotool key x");
    EXPECT_EQ(program->wait_for_exit(kPatience), 2);
}

// The recording of a window run: the menu in both phases of its blinking
// line, for as long as the window showed it, in real time.
TEST_F(Window, RecordsWhatItShowsInRealTime) {
    ASSERT_EQ(runner_.run(expect(kOnTheMainMenu) + "<snap menu>" + kStopTheProgram).status, 0);
    Image snap = read_png(runner_.snapshots() / "menu.png");
    Snapshot cells = runner_.snapshot("menu");

    auto started = std::chrono::steady_clock::now();
    auto program = start_program({}, {"--record", "window.gif"});
    EXPECT_TRUE(shows(kFullScreen, snap, cells));
    auto seen = std::chrono::steady_clock::now();  // the first frame was shown before
    EXPECT_TRUE(shows(kFullScreen, snap, cells, true));
    auto stopped = std::chrono::steady_clock::now();
    x_.run("xdotool key 4");
    EXPECT_EQ(program->wait_for_exit(kPatience), 0);
    auto ended = std::chrono::steady_clock::now();

    GifAnimation gif = read_gif(runner_.folder() / "window.gif");
    constexpr Placement kRecorded = {640, 200, 0, 0, 640, 200};
    int visible = 0, hidden = 0;
    for (const GifFrame& frame : gif.frames) {
        Shown shown = compare(frame.picture, kRecorded, snap, cells);
        EXPECT_NE(shown, Shown::Other) << "a frame that is not the menu";
        visible += shown == Shown::BlinkVisible;
        hidden += shown == Shown::BlinkHidden;
    }
    EXPECT_GE(visible, 1);
    EXPECT_GE(hidden, 1);
    auto hundredths = [](auto d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count() / 10.0; };
    EXPECT_GE(gif.total_hundredths(), hundredths(stopped - seen) - 2);
    EXPECT_LE(gif.total_hundredths(), hundredths(ended - started) + 2);
}

TEST_F(Window, WaitingAtTheMainMenuCostsWellUnderFivePercentOfACore) {
    if (kInstrumented) GTEST_SKIP() << "an instrumented build's processor time says nothing of the program's";
    auto program = start_program();
    std::this_thread::sleep_for(500ms);  // past the start-up
    double cpu_before = program->cpu_seconds();
    auto wall_before = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(3s);
    double cpu = program->cpu_seconds() - cpu_before;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_before).count();
    ASSERT_FALSE(program->wait_for_exit(0ms)) << "the program ended by itself";
    RecordProperty("idle_cpu_percent", std::to_string(100 * cpu / wall));
    EXPECT_LT(cpu / wall, 0.05) << cpu << " s of processor time in " << wall << " s";
}

}  // namespace
}  // namespace vm::test
