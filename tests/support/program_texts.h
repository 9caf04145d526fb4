#pragma once
// The program's own texts as the tests read them: the help in a language,
// and lines, words and columns as a terminal shows them.
#include <string>
#include <vector>

namespace vm::test {

// `velmorante --help` under LANGUAGE=`language`; a failing run throws.
std::string help_in(const std::string& language);
// The text with every line end and run of blanks one space, without one at the end.
std::string one_line(const std::string& text);
std::vector<std::string> lines_of(const std::string& text);
// Columns on a terminal: each UTF-8 character one.
size_t columns(const std::string& line);

}  // namespace vm::test
