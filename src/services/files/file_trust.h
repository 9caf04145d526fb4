#pragma once
// Whether a file could have been written or replaced by an account that is
// not trusted with it, by the rule OpenSSH's StrictModes applies to its
// files: the file belongs to root or to the trusted owner and only its owner
// may write it, and the same holds for its folder and every folder above it
// (someone who may write in a folder can put a folder or file of their own
// in the place of one there). A sticky folder that others may write in
// counts as safe where the rule allows it: nobody can rename or replace
// another's file there. Everything is judged on opened descriptors, never on
// a path looked up a second time.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

#include "services/files/posix_io.h"

namespace vm {

struct TrustRule {
    bool folder_owner_trusted;    // besides root, the owner of the file's folder
    bool sticky_folders_allowed;  // a sticky folder may be writable by others
};

// A class folder: the teacher who owns it, or root; shared it must be sticky.
inline constexpr TrustRule kClassFolderTrust{true, true};
// The system's settings: root's alone.
inline constexpr TrustRule kSystemTrust{false, false};

// Why a file is not trusted.
struct Distrust {
    enum class Why {
        NotARegularFile,  // a symlink, pipe, device or folder stands under the file's name
        FileOwner,        // the file belongs to another account
        FileWritable,     // others than its owner may write the file
        FolderOwner,      // a folder on its path belongs to another account
        FolderWritable,   // others than its owner may write in a folder on its path, which is not sticky
        Account,          // a file this account wrote there would belong to an account not trusted
    };
    Why why;
    std::filesystem::path subject;  // the file or the folder concerned
    uid_t owner = 0;                // the subject's owner (Account: this account)
    uid_t trusted_owner = 0;        // the one trusted besides root: the folder's owner, or root again
};

// What opening a file by its trust found: the file when it is there and
// trusted, the distrust when it is there and not; neither when it is missing.
struct TrustedOpen {
    UniqueFd file;
    std::optional<Distrust> distrust;
};

// Opens `name` in `folder` (named `folder_name`, an absolute path, in a
// Distrust) for reading: never through a symlink, without waiting on a
// pipe. Other failures are std::system_errors.
TrustedOpen open_trusted(int folder, const std::filesystem::path& folder_name, const std::string& name,
                         TrustRule rule);

// Why a file that this account writes in `folder` would not be trusted;
// nullopt when it would be.
std::optional<Distrust> distrust_of_writing(int folder, const std::filesystem::path& folder_name, TrustRule rule);

}  // namespace vm
