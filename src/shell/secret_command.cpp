/*
 * Asks for a new secret twice, with echo off on a terminal, and hands it to store_secret once both
 * entries agree. The settings file is checked before the first prompt, so that a file known to be
 * unusable is refused before anything is typed. One file-wide copy of the terminal's settings
 * links EchoOff with the signal handler, so only one EchoOff may live at a time. Prompts, warnings
 * and results go to standard error.
 */
#include "shell/secret_command.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "services/settings/distrust_text.h"
#include "services/screen/hanging_text.h"
#include "services/screen/translation.h"
#include "shell/code_advice.h"

namespace vm {
namespace {

// The terminal's settings while echo is off, put back by an interrupt too.
termios echoing{};

// The terminal is put back first; then the same signal is raised with its default action, so that
// the process still ends by that signal and its parent can see so.
void restore_echo_and_die(int signal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &echoing);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class EchoOff {
public:
    // The settings are read into echoing before the handlers are set, so a handler has real
    // settings to put back. When standard input is no terminal, nothing is changed here or in the
    // destructor.
    EchoOff() : terminal_(isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &echoing) == 0) {
        if (!terminal_) return;
        std::signal(SIGINT, restore_echo_and_die);
        std::signal(SIGTERM, restore_echo_and_die);
        termios quiet = echoing;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also drops what was typed before the prompt, which would otherwise be read as
        // the entry.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~EchoOff() {
        if (!terminal_) return;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &echoing);
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        // The Enter that ended the entry was not echoed, so the cursor is still on the prompt's
        // line.
        std::cerr << "\n";
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    bool terminal_;
};

// Nothing at the end of input; an empty line is an entry, left for the kind to judge.
std::optional<std::string> read_unseen(const std::string& prompt) {
    std::cerr << prompt << std::flush;
    EchoOff echo_off;
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    // Piped text may have CR LF line ends: "abc\r" becomes "abc".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

int refused(const char* what, const std::string& file, const Distrust& distrust, TrustRule rule) {
    std::cerr << "velmorante: " << filled(_(what), {{"file", file}}) << "\n" << reason_text(distrust) << "\n";
    for (const std::string& line : remedy_lines(distrust, rule)) std::cerr << line << "\n";
    std::cerr << _("Nothing has been changed.") << "\n";
    return 2;
}

// A message on standard error, "velmorante: ..." in the user's language.
int said(int status, const char* text, const Fields& fields) {
    std::cerr << "velmorante: " << filled(_(text), fields) << "\n";
    return status;
}

}  // namespace

int set_secret(const SecretKind& kind, const SettingsPlace& place) {
    std::string file = place.file().string();
    try {
        if (std::optional<Distrust> distrust = distrust_of_writing(place))
            return refused(N_("{file} would not be trusted."), file, *distrust, place.rule);
        Settings::load(place);  // its other lines are kept: they must be trusted and sound
    } catch (const UntrustedSettings& e) {
        return refused(N_("{file} is not trusted."), file, e.distrust(), place.rule);
    } catch (const SettingsError& e) {  // naming the file and line
        std::cerr << "velmorante: " << e.translated() << "\n";
        return 2;
    } catch (const std::exception& e) {  // a failing folder
        std::cerr << "velmorante: " << e.what() << "\n";
        return 2;
    }
    // The kinds' texts are literals, so their views end in a null.
    Fields fields = {{"secret", _(kind.description.data())},
                     {"rule", _(kind.rule.data())},
                     {"file", file},
                     {"least", std::to_string(kAdvisedCodeLength)},
                     {"most", std::to_string(kind.max_length)}};
    auto first = read_unseen(filled(_("New {secret} (at least {least} letters advised, at most {most}): "), fields));
    // Input that ends at either prompt gives nothing here, and the second is not asked for after a
    // missing first.
    auto second = first ? read_unseen(_("The same again: ")) : std::nullopt;
    if (!second) return said(1, N_("no {secret} given; nothing changed"), fields);
    auto value = kind.accepted(*first);
    if (!value) return said(1, N_("the {secret} must be {rule}; nothing changed"), fields);
    // The accepted forms are compared, not the text as typed. A second entry that is refused gives
    // nothing, which differs from the value too.
    if (kind.accepted(*second) != value) return said(1, N_("the two entries differ; nothing changed"), fields);
    // Warnings only advise: the value is stored all the same.
    for (const std::string& warning : code_warnings(kind, *value)) std::cerr << hanging_text("", warning, {"", 0, 80});
    try {
        char seconds[32];
        // store_secret returns the seconds that the last message names, so this field can be added
        // only after storing; 0.256 is shown as 0.26.
        std::snprintf(seconds, sizeof seconds, "%.2f", store_secret(place, kind, *value));
        fields.emplace_back("seconds", seconds);
    } catch (const SettingsError& e) {
        std::cerr << "velmorante: " << e.translated() << "\n";
        return 2;
    } catch (const std::exception& e) {
        fields.emplace_back("error", e.what());
        return said(2, N_("{file} cannot be written: {error}"), fields);
    }
    return said(0, N_("the new {secret} is stored in {file}; each try of a code against it takes {seconds} s of "
                      "this PC's processor"),
                fields);
}

}  // namespace vm
