/*
 * Sets up a folder for use by several accounts: the folder gets its owner, group and mode, a table
 * says which entries in it get what, and a settings file of explanations is made if there is none.
 * The work is done on open descriptors, so that the object whose owner was checked is the one that
 * is changed, even if its name is given to another meanwhile. The folder's descriptor belongs to
 * the caller and is not closed here.
 */
#include "shell/shared_class_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "class_files/file_names.h"
#include "overview/overview_files.h"
#include "services/files/file_service.h"
#include "services/files/posix_io.h"
#include "services/printer/printer_setting.h"
#include "services/settings/setting_keys.h"
#include "services/settings/settings.h"
#include "services/screen/translation.h"
#include "shell/class_group.h"
#include "shell/shipped_files.h"

namespace vm {
namespace {

// One entry of the class folder with the access it should have; share_files goes through the table
// of these.
struct SharedEntry {
    std::string_view name;
    bool any_case;  // as the courseware finds its data files
    bool folder;
    mode_t mode;
    bool teachers;  // only the teacher may change it
};

// The spool folder is the default printer's, where every pupil's printouts
// go; the overviews go into the other, and both are sticky.
constexpr SharedEntry kSharedEntries[] = {
    {kReferenceValuesFile, true, false, 0644, true},
    {kSettingsFile, false, false, 0644, true},
    {kPupilIndexFile, true, false, 0664, false},  // every pupil's saving adds its record
    {kDefaultSpoolFolder, false, true, kSharedFolderMode, false},
    {kOverviewFolder, false, true, kSharedFolderMode, false},
};

// Shown in the user's language: the teacher reads it in the folder.
constexpr const char* kExplainedSettingsHeading = N_(
    "Settings of the courseware velmorante for this class folder. A setting is a line \"key = value\"; a line "
    "that begins with # is an explanation. What is not set here has its default value.");
constexpr const char* kSchoolPrinter = N_("For a printer of the school, as lpstat -p names it, remove the # before:");
constexpr HangingLayout kExplainedKeys{"# ", 21, 78};
constexpr HangingLayout kExplainedParagraph{"# ", 0, 78};

// The printer line has no space after its #, so that removing that one character leaves a setting.
std::string explained_settings() {
    return hanging_text("", _(kExplainedSettingsHeading), kExplainedParagraph) + "#\n" +
           explained_keys(kClassFolderFile, kExplainedKeys) + "#\n" + hanging_text("", _(kSchoolPrinter), kExplainedParagraph) +
           "#printer = " + std::string(kRecommendedPrinterExample) + "\n";
}

// The entry opened without following a symlink; nothing when it is not
// there as the kind it should be.
UniqueFd open_entry(int folder, const std::string& name, bool is_folder) {
    try {
        return is_folder ? open_subfolder_at(folder, name) : open_regular_at(folder, name, O_RDONLY);
    } catch (const std::system_error& e) {
        int error = e.code().value();
        // Missing, of the wrong kind, or a symlink: the entry is passed over. Another error, such
        // as EACCES, goes on to the caller.
        if (error == ENOENT || error == ENOTDIR || error == ELOOP) return UniqueFd{};
        throw;
    }
}

// The owner stays as it is (-1). The group comes before the mode: the other way round, the old
// group would for a moment have the rights meant for the new one.
void set_group_and_mode(int fd, gid_t group, mode_t mode) {
    if (::fchown(fd, static_cast<uid_t>(-1), group) != 0) throw_errno("chown");
    if (::fchmod(fd, mode) != 0) throw_errno("chmod");
}

}  // namespace

void share_folder(int folder, const std::string& shown, gid_t group) {
    struct stat st {};
    if (::fstat(folder, &st) != 0) throw_errno("stat");
    uid_t me = ::geteuid();
    // Root passes this check for any folder, and the fchown below then makes the folder root's
    // own.
    if (st.st_uid != me && me != 0)
        throw ClassFolderProblem(filled(_("the folder {folder} belongs to another account; only its owner or the "
                                          "administrator can make it a shared class folder."),
                                        {{"folder", shown}}));
    if (::fchown(folder, me, group) != 0) throw_errno("chown");
    if (::fchmod(folder, kSharedFolderMode) != 0) throw_errno("chmod");
}

// An entry that is not there is skipped. One of another account is left as it is, and is reported
// only when it is a teacher's file: a pupil index file made by a pupil, for instance, is passed
// over without a word.
std::vector<std::string> share_files(const FileService& files, int folder, gid_t group) {
    std::vector<std::string> not_mine;
    for (const SharedEntry& entry : kSharedEntries) {
        std::optional<std::string> name =
            entry.any_case ? files.find(entry.name) : std::string(entry.name);
        if (!name) continue;
        UniqueFd fd = open_entry(folder, *name, entry.folder);
        if (!fd) continue;
        struct stat st {};
        // Asked of the open descriptor, not of the name, so the owner seen here is that of the
        // very file changed below.
        if (::fstat(fd.get(), &st) != 0) throw_errno("stat");
        if (st.st_uid == ::geteuid())
            set_group_and_mode(fd.get(), group, entry.mode);
        else if (entry.teachers)
            not_mine.push_back(*name);
    }
    return not_mine;
}

// Sets no group or mode itself; share_files gives the new file both when it is called afterwards.
bool write_explained_settings(int folder) {
    UniqueFd file;
    try {
        // O_EXCL makes the check and the creation one step: a file that appears just before this
        // call gives EEXIST and is kept, never truncated.
        file = open_regular_at(folder, kSettingsFile, O_WRONLY | O_CREAT | O_EXCL);
    } catch (const std::system_error& e) {
        if (e.code().value() == EEXIST) return false;
        throw;
    }
    write_all(file.get(), explained_settings());
    file.close();
    return true;
}

}  // namespace vm
