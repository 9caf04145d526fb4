#pragma once
// The text of the settings file: lines "key = value", blank lines, and
// comment lines starting with "#". Line ends may be LF or CR LF.
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "services/screen/translation.h"

namespace vm {

// No settings file is read beyond this size.
inline constexpr size_t kMostSettingsBytes = 64 * 1024;

// A settings file that cannot be used: where (the file, and the line to
// blame when there is one), what is wrong, and how to mend it. what() says it
// on one line in English, "FILE, line N: PROBLEM", for standard error and the
// scripts that read it.
class SettingsError : public std::runtime_error {
public:
    // `file` may be empty where no file is to blame (a folder that cannot be
    // made); `line` 0 blames the file as a whole.
    SettingsError(std::string file, int line, Wording problem, Wording remedy = {});
    // A problem said in English alone.
    explicit SettingsError(const std::string& english);

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const Wording& problem() const { return problem_; }
    const Wording& remedy() const { return remedy_; }
    // The one line of what(), in the user's language.
    std::string translated() const;
    // What the display shows in the program's place, in the user's language:
    // the file, the line and what is wrong there, how to mend it, and that a
    // key ends the program.
    virtual std::vector<std::string> screen_lines() const;

protected:
    // A screen under `heading`: the file, `body`, and the program's end.
    std::vector<std::string> screen(const char* heading, const std::vector<std::string>& body) const;

private:
    std::string file_;
    int line_ = 0;
    Wording problem_;
    Wording remedy_;
};

struct SettingLine {
    int number;  // from 1
    std::string key;
    std::string value;
};

// The error of a settings file that is there but cannot be read.
SettingsError unreadable_settings(const std::string& file, const std::error_code& error);

// The file's settings in order; a line that is neither blank, a comment nor
// "key = value", or a key set a second time, raises a SettingsError.
std::vector<SettingLine> parse_settings(std::string_view text, const std::string& file_name);
// The text of a settings file open as `fd`, named `file` in messages: at
// most kMostSettingsBytes, more raises a SettingsError.
std::string read_settings_text(int fd, const std::string& file);
// `text` with the line of `key` replaced by "key = value" (or that line added
// at the end), every other line kept as it was.
std::string with_setting(std::string_view text, std::string_view key, std::string_view value);

}  // namespace vm
