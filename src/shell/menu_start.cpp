/*
 * Chooses the class folder for a start from the desktop menu and makes it the current folder. The
 * account's own settings come first, then the system's; without a choice in either, a folder in
 * the home folder is made and given its reference values. All three ways end in enter, and the
 * file and line of the setting travel along so that a SettingsError can point to them.
 */
#include "shell/menu_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "services/recovery/basic_error.h"
#include "services/settings/personal_settings.h"
#include "services/files/posix_io.h"
#include "services/settings/settings.h"
#include "shell/new_class.h"
#include "shell/shipped_files.h"

namespace vm {
namespace {

constexpr const char* kOwnClassFolder = "Velmorante";

SettingsError no_home_folder(const std::string& file = "", int line = 0) {
    return SettingsError(file, line, {N_("no home folder is known for this account")},
                         {N_("Set class_folder to a full path in /etc/velmorante/velmorante.ini.")});
}

// Enters the folder, opened once, so that what is entered is what was checked.
void enter(const std::filesystem::path& folder, const std::string& file, int line) {
    Fields named = {{"folder", folder.string()}};
    try {
        UniqueFd opened = open_folder(folder);
        if (::fchdir(opened.get()) != 0) throw_errno("fchdir");
    } catch (const std::system_error& e) {
        // A folder that does not exist gets advice of its own, since it may have to be made or its
        // share connected; other errors show the system's text.
        if (e.code().value() == ENOENT)
            throw SettingsError(file, line, {N_("the class folder {folder} is not there"), named},
                                {N_("Make it with velmorante --new-class {folder}, connect the school's share it "
                                    "is on, or correct the line."),
                                 named});
        // Added only here, because the message above has no {error} to fill.
        named.emplace_back("error", e.code().message());
        throw SettingsError(file, line, {N_("the class folder {folder} cannot be entered: {error}"), named},
                            {N_("Check that it is a folder this account may enter:\n    ls -ld {folder}"), named});
    }
}

// ~/Velmorante, made when it is missing and given the shipped reference
// values when it has none. A symlink there is the account's own choice.
std::filesystem::path own_class_folder(const std::filesystem::path& home,
                                       const std::vector<std::filesystem::path>& shipped_folders) {
    std::filesystem::path folder = home / kOwnClassFolder;
    Fields named = {{"folder", folder.string()}, {"home", home.string()}};
    ReferenceValues values;
    try {
        // A folder that exists already is no failure, so later starts pass here too. The umask
        // still takes its bits from 0777: with 022 the folder gets 0755.
        if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) throw_errno("mkdir");
        values = give_reference_values(folder, shipped_folders);
    } catch (const std::system_error& e) {
        named.emplace_back("error", e.code().message());
        throw SettingsError("", 0, {N_("the class folder {folder} cannot be made: {error}"), named},
                            {N_("Check that this account may write in its home folder {home}, or set class_folder "
                                "in your own ~/.config/velmorante/velmorante.ini."),
                             named});
    } catch (const BasicError& e) {
        named.emplace_back("error", e.what());
        throw SettingsError("", 0, {N_("the class folder {folder} cannot be read: {error}"), named});
    }
    // Kept and Copied both mean that the folder has its values. On NotShipped the folder made
    // above stays, and a next start tries again.
    if (values == ReferenceValues::NotShipped)
        throw SettingsError("", 0, {N_("the shipped {file} is not found"), {{"file", kReferenceValuesFile}}},
                            {N_("Install the courseware again.")});
    return folder;
}

}  // namespace

void enter_menu_start_class_folder(const std::vector<std::filesystem::path>& shipped_folders) {
    std::optional<std::filesystem::path> home = home_folder();
    std::optional<ClassFolderSetting> chosen;
    if (std::optional<std::filesystem::path> own = personal_settings_file(home))
        chosen = load_personal_settings(*own).class_folder;
    // The system's file is read only when the account's own names no folder.
    if (!chosen) chosen = Settings::load(kSystemSettings).class_folder();
    if (!chosen) {
        // The home folder is required only from here on; a full path in a setting works without
        // one.
        if (!home) throw no_home_folder();
        std::filesystem::path folder = own_class_folder(*home, shipped_folders);
        return enter(folder, "", 0);
    }
    if (chosen->in_home() && !home) throw no_home_folder(chosen->file, chosen->line);
    // The "/" serves only settings outside the home folder, as the line above has thrown for the
    // others. Normalising works on the text alone: /srv/klas/../groep becomes /srv/groep.
    enter(chosen->path(home.value_or("/")).lexically_normal(), chosen->file, chosen->line);
}

}  // namespace vm
