// The courseware on a machine where no window can be opened: it tells, on
// the terminal it was started from, that the display is not fit, and ends
// after the space bar typed on that terminal.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "support/process.h"
#include "support/runner.h"
#include "support/terminal_grid.h"

namespace vm::test {
namespace {

using namespace std::chrono_literals;

struct WarningLine {
    int row;
    int column;
    std::string text;
};

const WarningLine kWarning[] = {
    {4, 10, "Attentie. Uw computer is niet op CGA ingesteld."},
    {6, 12, "De programma's hebben deze grafische kaart wel nodig."},
    {8, 14, "Raadpleeg de handleiding."},
    {12, 12, "Druk spatie."},
};

class Terminal {
public:
    Terminal() {
        if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("no pseudo-terminal");
    }
    ~Terminal() {
        close(master_);
        close(slave_);
    }
    int slave() const { return slave_; }
    void type(std::string_view keys) const { ASSERT_EQ(write(master_, keys.data(), keys.size()), ssize_t(keys.size())); }
    // Reads what the program writes until `done` holds or the time is up.
    template <class Done>
    bool read_until(Done done, std::chrono::milliseconds timeout) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done(grid)) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd output{master_, POLLIN, 0};
            if (left <= 0ms || poll(&output, 1, static_cast<int>(left.count())) <= 0) return false;
            char buffer[4096];
            ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) return false;
            grid.feed(std::string_view(buffer, static_cast<size_t>(n)));
        }
        return true;
    }

    TerminalGrid grid;

private:
    int master_ = -1;
    int slave_ = -1;
};

// No display at all, with SDL left to try every video driver it has (some
// of which open windows that show nothing), or told to use X.
class TerminalFallback : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminalFallback, TheWarningStandsOnTheTerminalAndTheSpaceBarEndsTheProgram) {
    Runner runner;
    Terminal terminal;
    Launch launch;
    launch.argv = {VM_PROGRAM};
    launch.folder = runner.folder();
    launch.environment = {"DISPLAY", "WAYLAND_DISPLAY", GetParam()};
    launch.descriptors = {terminal.slave(), terminal.slave(), terminal.slave(), -1};
    launch.own_terminal = true;
    Process program(launch);

    auto warning_shown = [](const TerminalGrid& grid) { return grid.text_at(12, 12, 12) == "Druk spatie."; };
    ASSERT_TRUE(terminal.read_until(warning_shown, 5s)) << "no warning on the terminal";
    for (const WarningLine& line : kWarning)
        EXPECT_EQ(terminal.grid.text_at(line.row, line.column, static_cast<int>(line.text.size())), line.text);
    EXPECT_EQ(terminal.grid.text_at(4, 1, 9), std::string(9, ' '));

    terminal.type("x\r");
    EXPECT_FALSE(program.wait_for_exit(300ms)) << "a key other than the space bar ended the program";
    terminal.type(" ");
    EXPECT_EQ(program.wait_for_exit(3s), 0);

    termios settings{};
    ASSERT_EQ(tcgetattr(terminal.slave(), &settings), 0);
    EXPECT_TRUE(settings.c_lflag & ECHO) << "echo not restored";
    EXPECT_TRUE(settings.c_lflag & ICANON) << "line editing not restored";
}

INSTANTIATE_TEST_SUITE_P(NoDisplay, TerminalFallback, ::testing::Values("SDL_VIDEODRIVER", "SDL_VIDEODRIVER=x11"));

// Nothing on standard error when the fallback is all that happens: no
// display library's complaint about a display that is not there (Wayland's
// about XDG_RUNTIME_DIR, on a terminal of a session without one).
class QuietFallback : public ::testing::TestWithParam<const char*> {};

TEST_P(QuietFallback, PrintsNothingOnStandardError) {
    Runner runner;
    Terminal terminal;
    int error[2];
    ASSERT_EQ(pipe(error), 0);
    Launch launch;
    launch.argv = {VM_PROGRAM};
    launch.folder = runner.folder();
    launch.environment = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", GetParam()};
    launch.descriptors = {terminal.slave(), terminal.slave(), error[1], -1};
    launch.own_terminal = true;
    std::optional<Process> program(std::in_place, launch);
    close(error[1]);

    auto warning_shown = [](const TerminalGrid& grid) { return grid.text_at(12, 12, 12) == "Druk spatie."; };
    bool shown = terminal.read_until(warning_shown, 5s);
    terminal.type(" ");
    EXPECT_EQ(program->wait_for_exit(3s), 0);
    program.reset();
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = read(error[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
    close(error[0]);
    EXPECT_TRUE(shown) << "no warning on the terminal";
    EXPECT_EQ(said, "");
}

// Without a runtime folder, and with one that holds no display's socket.
INSTANTIATE_TEST_SUITE_P(NoDisplay, QuietFallback, ::testing::Values("XDG_RUNTIME_DIR", "XDG_RUNTIME_DIR=/tmp"));

}  // namespace
}  // namespace vm::test
