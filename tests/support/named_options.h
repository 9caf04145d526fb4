#pragma once
// The long options a text names (--help's, a manual page's), so that two
// texts can be checked to name the same ones.
#include <set>
#include <string>

namespace vm::test {

// Every "--word" in the text; a manual page's "\-" counts as "-".
std::set<std::string> options_in(const std::string& text);

}  // namespace vm::test
