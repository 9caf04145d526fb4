#pragma once
// The account's own settings file, $XDG_CONFIG_HOME/velmorante/velmorante.ini
// (~/.config/velmorante/velmorante.ini by default): the personal choices of
// whoever is logged in, for a start from the desktop menu. Every pupil has
// one too, so it holds nothing that gives a teacher's power: the codes and
// the printer come only from the files that the trust rules guard.
//
// The file itself is not judged by those rules: whoever can write an
// account's configuration can run commands as that account anyway, and what
// it names is judged as ever (a class folder's settings by the trust rules).
#include <filesystem>
#include <optional>

#include "services/settings/class_folder_setting.h"
#include "services/settings/scaling_setting.h"

namespace vm {

struct PersonalSettings {
    std::optional<ClassFolderSetting> class_folder;
    std::optional<Scaling> scaling;  // goes before the class folder's and the system's
};

// This account's home folder: $HOME, or the account database's entry when
// HOME is unset or empty; nullopt when neither names one.
std::optional<std::filesystem::path> home_folder();
// The file, by XDG_CONFIG_HOME (a full path) or in the home folder; nullopt
// when neither is known.
std::optional<std::filesystem::path> personal_settings_file(const std::optional<std::filesystem::path>& home);
// Its settings; a missing file holds none. A key it may not hold, a
// malformed line or a file that cannot be read raises a SettingsError
// naming the file (and line).
PersonalSettings load_personal_settings(const std::filesystem::path& file);

}  // namespace vm
