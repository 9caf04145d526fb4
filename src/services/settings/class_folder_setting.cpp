#include "services/settings/class_folder_setting.h"

namespace vm {

std::filesystem::path ClassFolderSetting::path(const std::filesystem::path& home) const {
    return in_home() ? home / folder.substr(folder.size() > 1 ? 2 : 1) : std::filesystem::path(folder);
}

ClassFolderSetting class_folder_setting(const SettingLine& line, const std::string& file) {
    ClassFolderSetting setting{line.value, file, line.number};
    // A folder relative to whatever folder the menu starts in would be no folder at all.
    if (!(setting.folder.rfind('/', 0) == 0 || setting.in_home()))
        throw SettingsError(file, line.number,
                            {N_("class_folder must name a folder by its full path, such as /mnt/school/klas3b "
                                "or ~/klassen/3b")},
                            {N_("Correct the line, for example:\n    class_folder = /mnt/school/klas3b")});
    return setting;
}

}  // namespace vm
