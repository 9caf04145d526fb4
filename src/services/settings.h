#pragma once
// The courseware's settings: the teacher code that closes the results
// screens, the teacher access name that opens the teacher menu, and where
// the printer's pages go. They live in an optional file in the current
// folder; what it leaves out has its default.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "services/printer_setting.h"
#include "services/settings_file.h"

namespace vm {

inline constexpr const char* kSettingsFile = "velmorante.ini";

// A teacher's secret: its default, held as it stands, or the password hash
// that the settings file keeps instead of the value.
class Secret {
public:
    static Secret plain(std::string value) { return Secret(std::move(value), false); }
    static Secret hashed(std::string hash) { return Secret(std::move(hash), true); }
    bool matches(std::string_view typed) const;

private:
    Secret(std::string held, bool hashed) : held_(std::move(held)), hashed_(hashed) {}
    std::string held_;
    bool hashed_;
};

// A secret the teacher can change, and what it may hold: what the lessons
// can type in its place, with lower-case letters taken as upper-case ones.
struct SecretKind {
    std::string_view key;          // in the settings file
    std::string_view option;       // the command-line option that sets it
    std::string_view description;  // in messages
    std::string_view rule;         // what the value may be, for messages
    size_t max_length;
    std::string_view signs;  // accepted besides the letters A to Z

    // The value as the lessons compare it, or nullopt when it breaks the rule.
    std::optional<std::string> accepted(std::string_view typed) const;
};

extern const SecretKind kTeacherCode;
extern const SecretKind kTeacherAccessName;

class Settings {
public:
    Settings() = default;  // every setting at its default
    // The settings of `file`; a missing file means the defaults. An unknown
    // key, a malformed line or an unreadable value raises a SettingsError
    // naming the file and line.
    static Settings load(const std::filesystem::path& file);

    // `typed` is the text as the lesson collected it (letters upper-cased).
    bool is_teacher_code(std::string_view typed) const { return teacher_code_.matches(typed); }
    bool is_teacher_access_name(std::string_view typed) const { return teacher_access_name_.matches(typed); }
    const PrinterSetting& printer() const { return printer_; }

private:
    Secret& secret(const SecretKind& kind);

    Secret teacher_code_ = Secret::plain("KOLBA");
    Secret teacher_access_name_ = Secret::plain("VORK");
    PrinterSetting printer_;
};

// Stores the hash of `value` as the secret's setting in `file`, keeping the
// file's other lines; the file is replaced atomically. A failure is a
// std::system_error.
void store_secret(const std::filesystem::path& file, const SecretKind& kind, std::string_view value);

}  // namespace vm
