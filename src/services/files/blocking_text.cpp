/*
 * Works out why a file or folder refuses writing and fills a translated message with its path, its
 * owner and the command that helps. One function examines the entry under a name, the other the
 * folder itself. The checks use the open folder's descriptor; the path given beside it serves only
 * for display. An empty result also covers a status that cannot be read.
 */
#include "services/files/blocking_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "services/files/account_text.h"
#include "services/screen/translation.h"

namespace vm {
namespace {

// N_ only marks the text for translation; blocking_text translates it with _. Regular files never
// come here.
const char* kind_of(mode_t mode) {
    if (S_ISLNK(mode)) return N_("a symbolic link");
    if (S_ISFIFO(mode)) return N_("a pipe");
    if (S_ISSOCK(mode)) return N_("a socket");
    if (S_ISDIR(mode)) return N_("a folder");
    return N_("a device");
}

// The folder as the teacher types it: whole, without a separator at its end.
std::filesystem::path shown_folder(const std::filesystem::path& folder_name) {
    std::filesystem::path shown = std::filesystem::absolute(folder_name).lexically_normal();
    // A path such as "/srv/class/" keeps its last separator when normalised and so has no
    // filename; its parent path is "/srv/class".
    return shown.has_filename() ? shown : shown.parent_path();
}

}  // namespace

std::string blocking_text(int folder, const std::filesystem::path& folder_name, const std::string& name) {
    struct stat st {};
    // A symbolic link is examined itself, not what it points to.
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return "";
    std::filesystem::path shown = shown_folder(folder_name);
    Fields fields = {{"file", (shown / name).string()}, {"folder", shown.string()}, {"owner", account_text(st.st_uid)}};
    if (!S_ISREG(st.st_mode)) {
        fields.push_back({"kind", _(kind_of(st.st_mode))});
        return filled(_("{file} is no file but {kind} of {owner}, so nothing can be added to it. The teacher, as the "
                        "class folder's owner, removes it and gives: velmorante --new-class {folder}"),
                      fields);
    }
    // EROFS is no matter of ownership: a read-only disk refuses every account.
    if (::faccessat(folder, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0 || errno == EROFS) return "";
    return filled(_("{file} belongs to {owner}, and this account may not write it. The teacher, as the class "
                    "folder's owner, gives: velmorante --new-class {folder} (the list keeps its records)"),
                  fields);
}

std::string folder_blocking_text(int folder, const std::filesystem::path& folder_name) {
    struct stat st {};
    if (::fstat(folder, &st) != 0) return "";
    // Only a refusal for lack of permission gives a message; other failures, such as EROFS, leave
    // it empty.
    if (::faccessat(folder, ".", W_OK, AT_EACCESS) == 0 || (errno != EACCES && errno != EPERM)) return "";
    Fields fields = {{"folder", shown_folder(folder_name).string()},
                     {"owner", account_text(st.st_uid)}};
    return filled(_("The class folder {folder} belongs to {owner}, and this account may not make files in it. The "
                    "teacher, as its owner, gives: velmorante --new-class {folder} --group GROUP (GROUP: the group of "
                    "the class's accounts)"),
                  fields);
}

}  // namespace vm
