/*
 * Finds and reads the settings file that belongs to the account itself. The path comes from
 * XDG_CONFIG_HOME or else from the home folder the caller passes in; the file's lines are then
 * sorted by key into PersonalSettings. A missing file gives empty settings, while a key that has
 * no place here stops the load with a SettingsError.
 */
#include "services/settings/personal_settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

#include "services/files/posix_io.h"
#include "services/settings/setting_keys.h"

namespace vm {
namespace {

std::optional<std::filesystem::path> full_path_in(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || value[0] != '/') return std::nullopt;  // unset, empty, or relative, which XDG says to ignore
    return std::filesystem::path(value);
}

// The file's text; nullopt when there is none.
std::optional<std::string> text_of(const std::filesystem::path& file) {
    try {
        UniqueFd fd = open_regular(file, O_RDONLY);
        return read_settings_text(fd.get(), file.string());
    } catch (const NotARegularFile&) {
        throw SettingsError(file.string(), 0, {N_("not a regular file but a folder, a pipe or a device")},
                            {N_("Remove it; a settings file of your own is a text file.")});
    } catch (const std::system_error& e) {
        // ENOENT is a missing file or folder on the way; ENOTDIR means that a part of the path,
        // such as ~/.config, is itself a file. Both count as having no settings. Other errors,
        // such as a refused permission, are reported, so that settings which do exist are not
        // passed over in silence.
        if (e.code().value() == ENOENT || e.code().value() == ENOTDIR) return std::nullopt;
        throw unreadable_settings(file.string(), e.code());
    }
}

}  // namespace

std::optional<std::filesystem::path> home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home);
    // getpwuid_r stores the strings of the entry in this buffer, so pw_dir is valid only as long
    // as it lives. The path returned below holds its own copy.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A result of 0 with found still null means that the account has no entry, which is why both
    // are tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir ||
        !*found->pw_dir)
        return std::nullopt;
    return std::filesystem::path(found->pw_dir);
}

std::optional<std::filesystem::path> personal_settings_file(const std::optional<std::filesystem::path>& home) {
    // XDG_CONFIG_HOME goes before the home folder. Without it, a home of /home/klas gives
    // /home/klas/.config/velmorante/velmorante.ini.
    std::optional<std::filesystem::path> config = full_path_in("XDG_CONFIG_HOME");
    if (!config && home) config = *home / ".config";
    if (!config) return std::nullopt;
    return *config / "velmorante" / "velmorante.ini";
}

PersonalSettings load_personal_settings(const std::filesystem::path& file) {
    PersonalSettings settings;
    std::optional<std::string> text = text_of(file);
    if (!text) return settings;
    // The settings are returned only after the last line, so one refused line means that none of
    // the file is used.
    for (const SettingLine& line : parse_settings(*text, file.string())) {
        if (line.key == kClassFolderKey)
            settings.class_folder = class_folder_setting(line, file.string());
        else if (line.key == kScalingKey)
            settings.scaling = scaling_setting(line, file.string());
        else
            throw SettingsError(file.string(), line.number,
                                {N_("{key} cannot be set in your own settings file, which holds only {known}"),
                                 {{"key", line.key}, {"known", known_keys(kPersonalFile)}}},
                                {N_("Remove the line. The codes and the printer are set in velmorante.ini in the "
                                    "class folder or in /etc/velmorante/velmorante.ini, where no pupil can change "
                                    "them.")});
    }
    return settings;
}

}  // namespace vm
