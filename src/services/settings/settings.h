#pragma once
// The courseware's settings: the teacher code that closes the results
// screens, the teacher access name that opens the teacher menu, where the
// printer's pages go, and how the window scales the screen. They live in optional files: the system's, for
// every class folder of the PC, and the class folder's own, whose keys
// override the system's one by one; what neither sets has its default.
//
// The class folder is shared by the pupils, so a settings file is used only
// when no pupil could have written or replaced it (see file_trust.h); one
// that is not trusted is refused whole, never partly used.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/settings/class_folder_setting.h"
#include "services/files/file_trust.h"
#include "services/printer/printer_setting.h"
#include "services/settings/scaling_setting.h"
#include "services/settings/settings_file.h"

namespace vm {

inline constexpr const char* kSettingsFile = "velmorante.ini";

// A settings file's folder and the rule it is trusted by; the file is
// kSettingsFile in it unless a test names another.
struct SettingsPlace {
    std::filesystem::path folder;
    TrustRule rule;
    std::string name = kSettingsFile;
    bool names_class_folder = false;  // it may set class_folder, the menu start's folder

    // As messages name it: an absolute path.
    std::filesystem::path file() const;
};

// The current folder's settings file.
inline const SettingsPlace kClassFolderSettings{".", kClassFolderTrust};
// The system's, the same for every class folder and every account of the PC.
inline const SettingsPlace kSystemSettings{"/etc/velmorante", kSystemTrust, kSettingsFile, true};

// A settings file that is there but not trusted; nothing of it is used.
class UntrustedSettings : public SettingsError {
public:
    UntrustedSettings(const std::filesystem::path& file, Distrust distrust, TrustRule rule);
    const Distrust& distrust() const { return distrust_; }
    // What the display tells the teacher: the file, why it is not trusted,
    // and how to mend it.
    std::vector<std::string> screen_lines() const override;

private:
    Distrust distrust_;
    TrustRule rule_;
};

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
    // The settings the courseware runs with in the current folder: the
    // system's file, then the class folder's over it.
    static Settings of_class_folder();
    // The settings of one file in a class folder; a missing file means the
    // defaults.
    static Settings load(const std::filesystem::path& file);
    // The settings of one place's file alone.
    static Settings load(const SettingsPlace& place);
    // Each load raises an UntrustedSettings for a file that is not trusted,
    // and a SettingsError naming the file (and line) for one that cannot be
    // read or used: an unknown key, a malformed line, an unreadable value.

    // `typed` is the text as the lesson collected it (letters upper-cased).
    bool is_teacher_code(std::string_view typed) const { return teacher_code_.matches(typed); }
    bool is_teacher_access_name(std::string_view typed) const { return teacher_access_name_.matches(typed); }
    const PrinterSetting& printer() const { return printer_; }
    // The system's class folder for a start from the desktop menu.
    const std::optional<ClassFolderSetting>& class_folder() const { return class_folder_; }
    // How the window draws the screen's pixels; nullopt when no file sets it.
    const std::optional<Scaling>& scaling() const { return scaling_; }

private:
    // Takes the settings of `place`'s file, when there is one, over these.
    void take_from(const SettingsPlace& place);
    Secret& secret(const SecretKind& kind);

    Secret teacher_code_ = Secret::plain("KOLBA");
    Secret teacher_access_name_ = Secret::plain("VORK");
    PrinterSetting printer_;
    std::optional<ClassFolderSetting> class_folder_;
    std::optional<Scaling> scaling_;
};

// Why this account cannot write `place`'s file so that it is trusted
// (nullopt when it can): it is not root or the folder's owner, or others may
// write in the folder or one above it.
std::optional<Distrust> distrust_of_writing(const SettingsPlace& place);

// Stores the hash of `value` as the secret's setting in `place`'s file,
// keeping its other lines; the file is replaced atomically, readable by all
// and writable by its owner alone, whatever the umask. A missing folder is
// made (0755). A file that is there and not trusted raises UntrustedSettings,
// a folder this account cannot write trusted files in a SettingsError,
// another failure a std::system_error. Returns the processor time one check
// of the stored hash takes here, in seconds.
double store_secret(const SettingsPlace& place, const SecretKind& kind, std::string_view value);
// The same for a settings file of a class folder.
double store_secret(const std::filesystem::path& file, const SecretKind& kind, std::string_view value);

}  // namespace vm
