/*
 * Collects the distinct long options of a text, turning "\-" into "-" first, so that "--dry\-run"
 * is found as "--dry-run".
 */
#include "support/named_options.h"

#include <regex>

namespace vm::test {

std::set<std::string> options_in(const std::string& text) {
    std::string plain = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    std::set<std::string> options;
    std::regex option(R"(--[a-z][a-z-]*[a-z])");
    for (std::sregex_iterator it(plain.begin(), plain.end(), option), end; it != end; ++it) options.insert(it->str());
    return options;
}

}  // namespace vm::test
