/*
 * Opens the folder `name` inside `parent`, making it where that is allowed, and refuses one that
 * belongs to an unexpected account. The refusal is a ForeignFolder, which carries the folder's
 * name and owner so that explanation() can tell the user what the teacher has to do.
 */
#include "services/files/work_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "services/files/account_text.h"
#include "services/screen/translation.h"

namespace vm {

ForeignFolder::ForeignFolder(std::string name, uid_t owner, bool missing)
    : std::system_error(EPERM, std::generic_category(), name + (missing ? ": missing" : ": another account's")),
      name_(std::move(name)),
      owner_(owner),
      missing_(missing) {}

std::string ForeignFolder::explanation(const std::string& class_folder) const {
    Fields fields = {{"folder", name_}, {"owner", account_text(owner_)}, {"class_folder", class_folder}};
    return missing_ ? filled(_("The folder {folder} is missing from the class folder; only the teacher may make it. "
                               "The teacher gives: velmorante --new-class {class_folder}"),
                             fields)
                    : filled(_("The folder {folder} belongs to {owner}, not to the teacher, so nothing of the "
                               "teacher's goes into it. The teacher removes it (or has the administrator do so) and "
                               "gives: velmorante --new-class {class_folder}"),
                             fields);
}

UniqueFd open_work_folder(int parent, const std::string& name) {
    struct stat above {};
    if (::fstat(parent, &above) != 0) throw_errno("fstat");
    const uid_t me = ::geteuid();
    const bool shared = (above.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    struct stat st {};
    if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) throw_errno("stat");
        // Where group or others may write to the parent, a missing folder is made by the parent's
        // owner or root alone. Any other account would become its owner, and the rest would then
        // be refused by the check below.
        if (shared && me != 0 && me != above.st_uid) throw ForeignFolder(name, above.st_uid, true);
        make_directory_at(parent, name);
        UniqueFd made = open_subfolder_at(parent, name);
        if (shared) set_mode(made.get(), kSharedFolderMode);
        return made;
    }
    UniqueFd folder = open_subfolder_at(parent, name);
    // Checked on the open descriptor, so the folder tested is the one returned. Its owner may be
    // this account, the parent's owner or root.
    if (::fstat(folder.get(), &st) != 0) throw_errno("fstat");
    if (st.st_uid != me && st.st_uid != above.st_uid && st.st_uid != 0) throw ForeignFolder(name, st.st_uid, false);
    return folder;
}

}  // namespace vm
