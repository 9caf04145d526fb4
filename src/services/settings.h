#pragma once
// The courseware's settings: the teacher code that closes the results
// screens and the teacher access name that opens the teacher menu.
#include <string>
#include <string_view>

namespace vm {

class Settings {
public:
    // `typed` is the text as the lesson collected it (letters upper-cased).
    bool is_teacher_code(std::string_view typed) const { return typed == teacher_code_; }
    bool is_teacher_access_name(std::string_view typed) const { return typed == teacher_access_name_; }

private:
    std::string teacher_code_ = "KOLBA";
    std::string teacher_access_name_ = "VORK";
};

}  // namespace vm
