#pragma once
// The keys of the settings files, each with where it may be set and what it
// does: the one table from which the help, the commented settings file of a
// new class folder and the settings errors take their words.
#include <array>
#include <string>
#include <string_view>

#include "services/screen/hanging_text.h"

namespace vm {

// The settings files a key may stand in.
enum SettingsFileKind : unsigned {
    kClassFolderFile = 1,  // a class folder's velmorante.ini
    kSystemFile = 2,       // /etc/velmorante/velmorante.ini
    kPersonalFile = 4,     // the account's own
};

struct SettingKey {
    std::string_view key;
    unsigned files;           // SettingsFileKind, or-ed
    const char* explanation;  // English, marked for translation; {printer_forms} and {default_printer} are filled in
};

extern const std::array<SettingKey, 6> kSettingKeys;

// The keys a kind of settings file may hold: "teacher_code, ...".
std::string known_keys(SettingsFileKind file);
// Each key of `files` under its explanation, in the user's language, laid
// out as `layout` says, a key the lead of its paragraph.
std::string explained_keys(unsigned files, const HangingLayout& layout);

}  // namespace vm
