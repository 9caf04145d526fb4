/*
 * Fetches the program's help in a chosen language through a Runner, and reduces text to forms that
 * are easy to compare or measure.
 */
#include "support/program_texts.h"

#include <sstream>
#include <stdexcept>

#include "support/runner.h"

namespace vm::test {

std::string help_in(const std::string& language) {
    Runner runner;
    runner.use_environment({"LANGUAGE=" + language});
    RunResult r = runner.run_program({"--help"});
    if (r.status != 0) throw std::runtime_error("--help under LANGUAGE=" + language + " failed: " + r.standard_error);
    return r.standard_output;
}

std::string one_line(const std::string& text) {
    std::string out;
    // A blank is added just after a non-blank, so "  a \n b " becomes "a b " here and the last
    // step drops the final blank.
    for (char c : text)
        if (c != ' ' && c != '\n')
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

size_t columns(const std::string& line) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character and add nothing: "é" is two bytes but one
    // column.
    for (char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

}  // namespace vm::test
