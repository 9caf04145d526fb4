/*
 * Runs the program on a terminal: the constructor switches the keyboard to unbuffered input, show
 * writes the changed rows, and wait_for_input sleeps until a key or the deadline and queues what
 * was typed. The saved settings are shared with the signal handler, so they are global. Without a
 * terminal on standard input, the settings and signals are left alone.
 */
#include "platform/terminal/terminal_frontend.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <optional>
#include <string>
#include <string_view>

namespace vm {
namespace {

// The terminal's settings before the program changed them; a signal that
// ends the program puts them back too.
termios saved_settings{};
bool settings_changed = false;

void restore_settings() {
    if (settings_changed) tcsetattr(STDIN_FILENO, TCSANOW, &saved_settings);
}

void restore_and_die(int signal) {
    // This must come before the raise, which ends the process once the handler returns.
    restore_settings();
    std::raise(signal);  // the handler was reset: the default action ends the program
}

void enter_key_mode() {
    if (tcgetattr(STDIN_FILENO, &saved_settings) != 0) return;
    termios keys = saved_settings;
    // Only line buffering and echo go; signal keys such as Ctrl-C keep working and reach the
    // handler installed below.
    keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &keys) != 0) return;
    // Set before the handlers are installed, so that a signal arriving at once already finds
    // settings to restore.
    settings_changed = true;
    struct sigaction action {};
    action.sa_handler = restore_and_die;
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(signal, &action, nullptr);
}

void write_all(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        // An interrupted write is tried again and a partial one continues with the rest; any other
        // failure drops the output.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

// The keys a terminal sends as control characters.
std::optional<uint8_t> control_key(unsigned char byte) {
    switch (byte) {
    case '\r':
    // Enter can arrive as either code, because the terminal's translation of carriage return to
    // newline is left as it was.
    case '\n': return 13;
    case 127:
    case 8: return 8;
    case 27: return 27;
    case 9: return 9;
    default: return std::nullopt;
    }
}

}  // namespace

TerminalFrontend::TerminalFrontend(const Display& display) : LiveFrontend(display) {
    if (isatty(STDIN_FILENO)) enter_key_mode();
}

TerminalFrontend::~TerminalFrontend() {
    // Draws the final state, which may have changed since the last show.
    write_all(screen_.update(display_));
    restore_settings();
    settings_changed = false;
}

void TerminalFrontend::beep() { write_all("\a"); }

void TerminalFrontend::show() { write_all(screen_.update(display_)); }

void TerminalFrontend::wait_for_input(Clock::time_point deadline) {
    // Rounded up, so that 0.3 ms left waits 1 ms instead of polling repeatedly with a zero
    // timeout.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // -1 makes poll wait without limit; a deadline already past gives 0, which only checks.
    int timeout = deadline == Clock::time_point::max() ? -1 : static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, timeout) <= 0) return;
    char buffer[256];
    ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {  // no keyboard left to wait for
        end_program();
        return;
    }
    std::string text;
    for (char byte : std::string_view(buffer, static_cast<size_t>(n))) {
        if (auto key = control_key(static_cast<unsigned char>(byte))) {
            // Text typed before the control key goes first, which keeps the order: "ab" and Enter
            // in one read give the text "ab", then key 13.
            push_text(text);
            text.clear();
            push_key(KeyPress{*key, 0});
        } else {
            text += byte;
        }
    }
    push_text(text);
}

}  // namespace vm
