/*
 * Tells whether a file, or the folders leading to it, could have been changed by an account other
 * than root and the one owner the rule may add. open_trusted opens the file first and judges the
 * descriptor it holds, so what was judged is what the caller reads. The folder walk then climbs by
 * descriptors to the root, and the first ground for distrust ends the check. distrust_of_writing
 * runs the same walk for a file not yet made.
 */
#include "services/files/file_trust.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vm {
namespace {

// No real path has more folders above it; a loop of ".." would.
constexpr int kMostFolderLevels = 4096;

struct stat stat_of(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw_errno("fstat");
    return st;
}

bool writable_by_others(const struct stat& st) { return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

// The accounts trusted with the files of one folder.
struct Trusted {
    TrustRule rule;
    uid_t owner;  // besides root

    // Without folder_owner_trusted the owner becomes 0, so may_own accepts root alone. The folders
    // above are held to this same account, not to their own owners.
    Trusted(int folder, TrustRule r) : rule(r), owner(r.folder_owner_trusted ? stat_of(folder).st_uid : 0) {}
    bool may_own(uid_t uid) const { return uid == 0 || uid == owner; }
    Distrust distrust(Distrust::Why why, const std::filesystem::path& subject, uid_t uid) const {
        return Distrust{why, subject, uid, owner};
    }
};

// The folder and every folder above it, up to the root, by their "..".
std::optional<Distrust> distrust_of_folders(int folder, std::filesystem::path name, const Trusted& trusted) {
    UniqueFd above;
    struct stat st = stat_of(folder);
    for (int level = 0; level < kMostFolderLevels; ++level) {
        if (!trusted.may_own(st.st_uid)) return trusted.distrust(Distrust::Why::FolderOwner, name, st.st_uid);
        bool sticky = (st.st_mode & S_ISVTX) != 0;
        // Under kClassFolderTrust mode 1777 passes and 0777 does not; under kSystemTrust both are
        // refused.
        if (writable_by_others(st) && !(trusted.rule.sticky_folders_allowed && sticky))
            return trusted.distrust(Distrust::Why::FolderWritable, name, st.st_uid);
        // O_PATH: a folder above may be one that this account can pass through but not list.
        int up = ::openat(above ? above.get() : folder, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (up < 0) throw_errno("open the folder above");
        UniqueFd parent(up);
        struct stat parent_st = stat_of(up);
        // The root's ".." is the root itself. Inode numbers repeat between file systems, so the
        // device must match too.
        if (parent_st.st_dev == st.st_dev && parent_st.st_ino == st.st_ino) return std::nullopt;  // the root
        above = std::move(parent);
        st = parent_st;
        name = name.parent_path();
    }
    throw std::system_error(ELOOP, std::generic_category(), "folders above");
}

}  // namespace

TrustedOpen open_trusted(int folder, const std::filesystem::path& folder_name, const std::string& name,
                         TrustRule rule) {
    TrustedOpen result;
    std::filesystem::path file_name = folder_name / name;
    UniqueFd file;
    try {
        // NotARegularFile is itself a std::system_error, so its handler has to come before the
        // general one.
        file = open_regular_at(folder, name, O_RDONLY);
    } catch (const NotARegularFile&) {
        result.distrust = Distrust{Distrust::Why::NotARegularFile, file_name};
        return result;
    } catch (const std::system_error& e) {
        if (e.code().value() == ENOENT) return result;
        throw;
    }
    Trusted trusted(folder, rule);
    struct stat st = stat_of(file.get());
    if (!trusted.may_own(st.st_uid))
        result.distrust = trusted.distrust(Distrust::Why::FileOwner, file_name, st.st_uid);
    else if (writable_by_others(st))
        result.distrust = trusted.distrust(Distrust::Why::FileWritable, file_name, st.st_uid);
    else
        result.distrust = distrust_of_folders(folder, folder_name, trusted);
    // On distrust the descriptor stays in the local variable and closes on return.
    if (!result.distrust) result.file = std::move(file);
    return result;
}

std::optional<Distrust> distrust_of_writing(int folder, const std::filesystem::path& folder_name, TrustRule rule) {
    Trusted trusted(folder, rule);
    if (!trusted.may_own(::geteuid())) return trusted.distrust(Distrust::Why::Account, folder_name, ::geteuid());
    return distrust_of_folders(folder, folder_name, trusted);
}

}  // namespace vm
