/*
 * Asks the system itself whether the running account may write the pupil index, or may make one in
 * the class folder when there is none, before any lesson starts. A single permission test covers
 * both cases by aiming at either the file found or the folder. Only a refusal for want of
 * permission yields the screen's lines and the line for standard error; whatever else goes wrong
 * comes back as an empty list, which the caller reads as "go on".
 */
#include "shell/index_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "class_files/file_names.h"
#include "services/files/account_text.h"
#include "services/files/file_service.h"
#include "services/files/posix_io.h"
#include "services/recovery/basic_error.h"
#include "services/screen/translation.h"

namespace vm {
namespace {

// Whether this account is refused writing there for want of permission (not
// for a read-only disk, which refuses everyone).
bool refused(int folder, const std::string& name) {
    // The left side must run first, as errno only counts after a failed call. With AT_EACCESS the
    // effective ids are judged, the ones a write would use. A read-only disk gives EROFS and so
    // false.
    return ::faccessat(folder, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0 &&
           (errno == EACCES || errno == EPERM);
}

}  // namespace

std::vector<std::string> index_refusal(const std::filesystem::path& folder, std::string& english) {
    std::optional<std::string> index;
    uid_t owner = 0;
    try {
        OperationGate gate;
        FileService files(gate, folder);
        index = files.find(kPupilIndexOpenedAs);
        UniqueFd dir = open_folder(folder);
        struct stat st {};
        // Without an index the folder "." stands in for it, since making a file takes write
        // permission on its folder.
        if (::fstatat(dir.get(), index ? index->c_str() : ".", &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
        owner = st.st_uid;
        if (!refused(dir.get(), index ? *index : std::string("."))) return {};
    } catch (const std::system_error&) {
        return {};  // the courseware's own messages say what is wrong with the folder
    } catch (const BasicError&) {
        return {};
    }
    // The name as found in the folder, so that the message shows the file that is really there;
    // the standard name only when there is none.
    std::string file = (folder / (index ? *index : std::string(kPupilIndexFile))).string();
    std::string full_folder = std::filesystem::absolute(folder).lexically_normal().string();
    Fields fields = {{"file", file},
                     {"folder", full_folder},
                     {"owner", account_text(owner)},
                     {"account", account_text(::geteuid())}};
    // Set only on a refusal, and not translated, so that scripts meet the same words in every
    // language.
    english = index ? "this account cannot write the pupil list " + file
                    : "this account cannot make the pupil list in " + full_folder;
    return {_("This account cannot write the pupil list."),
            "",
            index ? filled(_("The pupil list {file} belongs to {owner}, and this account ({account}) may not write "
                             "it. The results of lesson 3 cannot be saved."),
                           fields)
                  : filled(_("There is no pupil list in the class folder {folder}, and this account ({account}) "
                             "may not make one. The results of lesson 3 cannot be saved."),
                           fields),
            "",
            _("This is how the teacher mends it, as the class folder's owner (the list keeps its records):"),
            filled("    velmorante --new-class {folder} --group GROUP", fields),
            filled(_("where GROUP is the group of the class's accounts; or, for one PC and one account, make the "
                     "list writable by this account."),
                   fields),
            "",
            _("Lessons 1 and 2 save nothing and can be done as always. Press a key for the main menu.")};
}

}  // namespace vm
