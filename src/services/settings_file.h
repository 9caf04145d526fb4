#pragma once
// The text of the settings file: lines "key = value", blank lines, and
// comment lines starting with "#". Line ends may be LF or CR LF.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// A settings file that cannot be used; the text names the file and line.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SettingLine {
    int number;  // from 1
    std::string key;
    std::string value;
};

// The file's settings in order; a line that is neither blank, a comment nor
// "key = value" raises a SettingsError.
std::vector<SettingLine> parse_settings(std::string_view text, const std::string& file_name);
// `text` with the line of `key` replaced by "key = value" (or that line added
// at the end), every other line kept as it was.
std::string with_setting(std::string_view text, std::string_view key, std::string_view value);

}  // namespace vm
