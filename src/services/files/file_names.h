#pragma once
// The courseware's file names: matched without regard to case (ASCII only,
// whatever the locale), and name patterns in which "*" stands for any run of
// characters.
#include <string_view>

namespace vm {

bool same_file_name(std::string_view a, std::string_view b);
bool is_name_pattern(std::string_view name);
bool matches_name_pattern(std::string_view name, std::string_view pattern);
// A name of a file in the current folder: not empty, no folder in it.
bool is_plain_file_name(std::string_view name);

}  // namespace vm
