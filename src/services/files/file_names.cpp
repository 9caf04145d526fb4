/*
 * Compares names byte by byte, folding only a to z, so bytes outside ASCII must match exactly.
 */
#include "services/files/file_names.h"

namespace vm {
namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool same_file_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

bool is_name_pattern(std::string_view name) { return name.find('*') != std::string_view::npos; }

bool matches_name_pattern(std::string_view name, std::string_view pattern) {
    // Greedy matching with a return to the last "*": linear enough for 8.3 names.
    size_t n = 0, p = 0;
    size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && upper(pattern[p]) == upper(name[n])) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            // The last star takes in one more character and matching resumes. With "*.GEG" and
            // "A.B.GEG" the first dot matches, G fails against B, and the star grows until it
            // covers "A.B".
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// A slash would lead out of the folder, and a NUL would cut the name short in a system call.
bool is_plain_file_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace vm
