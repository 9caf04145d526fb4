#include "shell/secret_command.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <optional>
#include <string>

namespace vm {
namespace {

// The terminal's settings while echo is off, put back by an interrupt too.
termios echoing{};

void restore_echo_and_die(int signal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &echoing);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class EchoOff {
public:
    EchoOff() : terminal_(isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &echoing) == 0) {
        if (!terminal_) return;
        std::signal(SIGINT, restore_echo_and_die);
        std::signal(SIGTERM, restore_echo_and_die);
        termios quiet = echoing;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~EchoOff() {
        if (!terminal_) return;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &echoing);
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        std::cerr << "\n";
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    bool terminal_;
};

std::optional<std::string> read_unseen(const std::string& prompt) {
    std::cerr << prompt << std::flush;
    EchoOff echo_off;
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

int set_secret(const SecretKind& kind, const std::filesystem::path& settings_file) {
    std::string description(kind.description);
    auto first = read_unseen("New " + description + ": ");
    auto second = first ? read_unseen("The same again: ") : std::nullopt;
    if (!second) {
        std::cerr << "velmorante: no " << description << " given; nothing changed\n";
        return 1;
    }
    auto value = kind.accepted(*first);
    if (!value) {
        std::cerr << "velmorante: the " << description << " must be " << kind.rule << "; nothing changed\n";
        return 1;
    }
    if (kind.accepted(*second) != value) {
        std::cerr << "velmorante: the two entries differ; nothing changed\n";
        return 1;
    }
    try {
        store_secret(settings_file, kind, *value);
    } catch (const std::exception& e) {
        std::cerr << "velmorante: " << settings_file.string() << " cannot be written: " << e.what() << "\n";
        return 2;
    }
    std::cerr << "velmorante: the new " << description << " is stored in " << settings_file.string() << "\n";
    return 0;
}

}  // namespace vm
