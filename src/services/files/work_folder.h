#pragma once
// The folders of a class folder that every account's printouts and
// overviews land in ("printer", "overzicht"). Such a folder must be the
// teacher's: in a pupil's folder the pupil could replace the teacher's
// printouts, or shut everyone else out. So one is used only when it belongs
// to this account, to the class folder's owner or to root. In a shared
// class folder only its owner (or root) makes one that is missing, and gives
// it kSharedFolderMode; `velmorante --new-class` makes them beforehand.
#include <sys/types.h>

#include <string>
#include <system_error>

#include "services/files/posix_io.h"

namespace vm {

// A work folder that may not be used: another account's, or missing where
// this account may not make it. Its errno is EPERM.
class ForeignFolder : public std::system_error {
public:
    ForeignFolder(std::string name, uid_t owner, bool missing);
    const std::string& name() const { return name_; }
    uid_t owner() const { return owner_; }
    bool missing() const { return missing_; }
    // What is wrong and what the teacher does, in the user's language;
    // `class_folder` names the folder the command is given for.
    std::string explanation(const std::string& class_folder) const;

private:
    std::string name_;
    uid_t owner_;
    bool missing_;
};

// The work folder `name` of the open class folder `parent`, made when
// missing as above; a symlink in its place is refused (ENOTDIR).
UniqueFd open_work_folder(int parent, const std::string& name);

}  // namespace vm
