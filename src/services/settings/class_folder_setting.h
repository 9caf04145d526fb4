#pragma once
// The setting class_folder: the class folder a start from the desktop menu
// runs in, named in the system's settings file or in the account's own. It
// is kept with its file and line, so that a folder that cannot be used is
// reported at the line that named it.
#include <filesystem>
#include <string>
#include <string_view>

#include "services/settings/settings_file.h"

namespace vm {

inline constexpr std::string_view kClassFolderKey = "class_folder";

struct ClassFolderSetting {
    std::string folder;  // as written: a full path, or "~" or "~/" and a path in the home folder
    std::string file;
    int line = 0;

    // Whether the folder is named from the home folder.
    bool in_home() const { return folder == "~" || folder.rfind("~/", 0) == 0; }
    // The folder, for an account whose home folder is `home`.
    std::filesystem::path path(const std::filesystem::path& home) const;
};

// The setting of that line of `file`; a value that is no full path raises a
// SettingsError.
ClassFolderSetting class_folder_setting(const SettingLine& line, const std::string& file);

}  // namespace vm
