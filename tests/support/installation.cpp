/*
 * Runs cmake's install step into a scratch prefix and turns an Exec line of the installed desktop
 * entry into an argument list. The constructor installs, so desktop_command reads the entry as
 * installed; it picks the line, exec_words splits it, and the program's name is then tied to the
 * prefix.
 */
#include "support/installation.h"

#include <sstream>
#include <stdexcept>

#include "support/pdf_printout.h"
#include "support/runner.h"

namespace vm::test {

Installation::Installation() : prefix_(scratch_.path() / "usr") {
    command_output("cmake --install " + shell_quote(VM_BUILD_DIR) + " --prefix " + shell_quote(prefix_.string()) +
                   " > /dev/null");
}

std::vector<std::string> Installation::desktop_command(const std::string& action) const {
    std::istringstream entry(read_file(share() / "applications" / "velmorante.desktop"));
    const std::string wanted = action.empty() ? "[Desktop Entry]" : "[Desktop Action " + action + "]";
    std::string group;
    for (std::string line; std::getline(entry, line);) {
        // The latest header line decides which group an Exec line belongs to, so an action's Exec
        // is passed over when the main entry's is wanted.
        if (line.rfind('[', 0) == 0) group = line;
        if (group != wanted || line.rfind("Exec=", 0) != 0) continue;
        std::vector<std::string> words = exec_words(line.substr(5));
        if (words.empty()) break;
        if (words[0].find('/') == std::string::npos) words[0] = (prefix_ / "bin" / words[0]).string();
        return words;
    }
    throw std::runtime_error("the desktop entry has no Exec line");
}

std::vector<std::string> exec_words(const std::string& exec) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;
    bool quoted = false;
    for (size_t i = 0; i < exec.size(); ++i) {
        char c = exec[i];
        // This test comes before the one for quotes, so that \" inside a quoted word adds a quote
        // instead of ending the word.
        if (quoted && c == '\\' && i + 1 < exec.size()) {
            word += exec[++i];
        } else if (c == '"') {
            quoted = !quoted;
            in_word = true;
        } else if (c == ' ' && !quoted) {
            if (in_word) words.push_back(word);
            word.clear();
            in_word = false;
        } else if (c == '%' && !quoted && i + 1 < exec.size()) {
            // The increment steps over the code's letter: "%f" adds nothing, "100%%" becomes
            // "100%".
            if (exec[++i] == '%') word += '%';  // any other field code stands for nothing here
            in_word = true;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word) words.push_back(word);
    // A word that was a field code alone is no argument at all.
    std::erase_if(words, [](const std::string& w) { return w.empty(); });
    return words;
}

}  // namespace vm::test
