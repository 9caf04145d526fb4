/*
 * Asks for a user name and then a password over one opened terminal, which Terminal closes again
 * when the function ends. Each prompt is written before its answer is read, and line() switches
 * the echo off around the reading of the password. A failure at any step comes back as an empty
 * optional, so a login is returned only when both answers were read.
 */
#include "overview/terminal_login.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace vm {
namespace {

// However long a teacher takes to type a login, the command ends after this.
constexpr int kTypingMilliseconds = 5 * 60 * 1000;
constexpr size_t kMostTyped = 1024;

class Terminal {
public:
    // Standard input must itself be a terminal before /dev/tty is opened, so piped input means no
    // questions; -1 marks that case and a failed open.
    Terminal() : fd_(::isatty(STDIN_FILENO) ? ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC) : -1) {}
    ~Terminal() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool open() const { return fd_ >= 0; }
    void say(const std::string& text) const {
        // write may take only part of the text, so the loop goes on from what was done.
        for (size_t done = 0; done < text.size();) {
            ssize_t w = ::write(fd_, text.data() + done, text.size() - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return;
            done += static_cast<size_t>(w);
        }
    }
    // One typed line without its end; nothing when none comes in time.
    std::optional<std::string> line(bool shown) const {
        termios before{};
        bool quiet = !shown && ::tcgetattr(fd_, &before) == 0;
        if (quiet) {
            termios hidden = before;
            hidden.c_lflag &= static_cast<tcflag_t>(~ECHO);
            // Still echoes the Enter key, so that later output starts on a new line.
            hidden.c_lflag |= ECHONL;
            ::tcsetattr(fd_, TCSAFLUSH, &hidden);
        }
        std::optional<std::string> typed = read_line();
        if (quiet) ::tcsetattr(fd_, TCSAFLUSH, &before);
        return typed;
    }

private:
    std::optional<std::string> read_line() const {
        std::string typed;
        for (;;) {
            pollfd ready{fd_, POLLIN, 0};
            int n = ::poll(&ready, 1, kTypingMilliseconds);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return std::nullopt;
            char c = 0;
            ssize_t r = ::read(fd_, &c, 1);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return std::nullopt;
            if (c == '\n' || c == '\r') return typed;
            // An overlong line is refused, not cut short.
            if (typed.size() == kMostTyped) return std::nullopt;
            typed += c;
        }
    }

    int fd_;
};

}  // namespace

std::optional<WebdavLogin> login_on_the_terminal(const std::string& url) {
    Terminal terminal;
    if (!terminal.open()) return std::nullopt;
    terminal.say(filled(_("The server asks for a login for {url}.\n"), {{"url", url}}));
    terminal.say(_("User name: "));
    std::optional<std::string> user = terminal.line(true);
    // An empty user name ends the login, while an empty password is accepted.
    if (!user || user->empty()) return std::nullopt;
    terminal.say(_("Password: "));
    std::optional<std::string> password = terminal.line(false);
    if (!password) return std::nullopt;
    return WebdavLogin{*user, *password};
}

}  // namespace vm
