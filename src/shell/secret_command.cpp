#include "shell/secret_command.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <optional>
#include <string>

#include "services/distrust_text.h"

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

int refused(const std::string& what, const Distrust& distrust, TrustRule rule) {
    std::cerr << "velmorante: " << what << "\n" << dutch_reason(distrust) << "\n";
    for (const std::string& line : dutch_remedy(distrust, rule)) std::cerr << line << "\n";
    std::cerr << "Er is niets veranderd.\n";
    return 2;
}

}  // namespace

int set_secret(const SecretKind& kind, const SettingsPlace& place) {
    std::string file = place.file().string();
    try {
        if (std::optional<Distrust> distrust = distrust_of_writing(place))
            return refused(file + " zou niet te vertrouwen zijn.", *distrust, place.rule);
        Settings::load(place);  // its other lines are kept: they must be trusted and sound
    } catch (const UntrustedSettings& e) {
        return refused(file + " is niet te vertrouwen.", e.distrust(), place.rule);
    } catch (const std::exception& e) {  // a SettingsError naming the file and line, a failing folder
        std::cerr << "velmorante: " << e.what() << "\n";
        return 2;
    }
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
        store_secret(place, kind, *value);
    } catch (const std::exception& e) {
        std::cerr << "velmorante: " << file << " cannot be written: " << e.what() << "\n";
        return 2;
    }
    std::cerr << "velmorante: the new " << description << " is stored in " << file << "\n";
    return 0;
}

}  // namespace vm
