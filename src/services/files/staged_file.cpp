#include "services/files/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <system_error>
#include <vector>

namespace vm {
namespace {

constexpr std::string_view kTemporaryPrefix = ".velmorante-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr size_t kRandomCharacters = 8;
constexpr int kNameAttempts = 100;

std::string random_characters() {
    constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kRandomCharacters];
    // getentropy: the system's random bytes, on the desktop and in the web page alike.
    if (::getentropy(bytes, sizeof bytes) != 0) throw_errno("getentropy");
    std::string text;
    for (unsigned char b : bytes) text += kAlphabet[b % kAlphabet.size()];
    return text;
}

// A lock on the whole file, held while it is written; F_GETLK by another
// process sees it.
struct flock whole_file_lock(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

// Makes the renames and links in the folder lasting; a folder that cannot
// be flushed still holds the file.
void flush_folder(int folder) { ::fsync(folder); }

// File systems without hard links refuse link(2) with one of these: some SMB
// shares with the first three, the web page's (emscripten's) with EMLINK, which
// a temporary file of one link cannot otherwise meet.
bool links_unsupported(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

// Puts `temporary` at `final_name` unless anything is there: by a hard link,
// which fails when the name exists; where there are none, by creating the
// final name exclusively and renaming over that claim.
bool place_if_missing(int folder, const std::string& temporary, const std::string& final_name) {
    if (::linkat(folder, temporary.c_str(), folder, final_name.c_str(), 0) == 0) {
        ::unlinkat(folder, temporary.c_str(), 0);
        return true;
    }
    if (errno == EEXIST) return false;
    if (!links_unsupported(errno)) throw_errno("link");
    int claim = ::openat(folder, final_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (claim < 0) {
        if (errno == EEXIST) return false;
        throw_errno("open");
    }
    ::close(claim);
    if (::renameat(folder, temporary.c_str(), folder, final_name.c_str()) != 0) {
        int error = errno;
        ::unlinkat(folder, final_name.c_str(), 0);
        errno = error;
        throw_errno("rename");
    }
    return true;
}

// The file being replaced passes on its permission bits (never the group's
// or others' right to write) and group; an account that may not set them
// leaves the new file as it was made.
void take_over_permissions(int folder, const std::string& final_name, int file, mode_t withheld) {
    struct stat old {};
    if (::fstatat(folder, final_name.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(old.st_mode)) return;
    [[maybe_unused]] int group = ::fchown(file, static_cast<uid_t>(-1), old.st_gid);
    [[maybe_unused]] int mode = ::fchmod(file, old.st_mode & 0777 & ~withheld);
}

constexpr mode_t kNeverGiven = S_IWGRP | S_IWOTH;

}  // namespace

bool is_temporary_file_name(std::string_view name) {
    return name.size() == kTemporaryPrefix.size() + kRandomCharacters + kTemporarySuffix.size() &&
           name.substr(0, kTemporaryPrefix.size()) == kTemporaryPrefix &&
           name.substr(name.size() - kTemporarySuffix.size()) == kTemporarySuffix;
}

StagedFile::StagedFile(int folder, std::string final_name, Placing placing, mode_t withheld)
    : final_(std::move(final_name)), placing_(placing), withheld_(withheld | kNeverGiven) {
    int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) throw_errno("dup");
    folder_ = UniqueFd(copy);
    for (int attempt = 0; !file_; ++attempt) {
        std::string name = std::string(kTemporaryPrefix) + random_characters() + std::string(kTemporarySuffix);
        int fd = ::openat(folder_.get(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST && attempt < kNameAttempts) continue;
            throw_errno("create a temporary file");
        }
        temporary_ = name;
        file_ = UniqueFd(fd);
    }
    struct flock lock = whole_file_lock(F_WRLCK);
    [[maybe_unused]] int locked = ::fcntl(file_.get(), F_SETLK, &lock);  // a file server without locks: unlocked
    set_mode(file_.get(), kOwnFileMode & ~withheld_);
}

StagedFile::~StagedFile() {
    if (!placed_) ::unlinkat(folder_.get(), temporary_.c_str(), 0);
}

bool StagedFile::place() {
    if (::fsync(file_.get()) != 0) throw_errno("fsync");
    if (placing_ == Placing::Replace) {
        take_over_permissions(folder_.get(), final_, file_.get(), withheld_);
        if (::renameat(folder_.get(), temporary_.c_str(), folder_.get(), final_.c_str()) != 0) throw_errno("rename");
    } else if (!place_if_missing(folder_.get(), temporary_, final_)) {
        return false;
    }
    placed_ = true;
    file_.close();  // and with it the lock, once the file has its name
    flush_folder(folder_.get());
    return true;
}

void remove_leftovers(int folder) noexcept {
    std::vector<std::string> names;
    try {
        for (FolderEntry& entry : list_folder(folder))
            if (is_temporary_file_name(entry.name)) names.push_back(std::move(entry.name));
    } catch (const std::system_error&) {
        return;
    }
    const std::time_t oldest = std::time(nullptr) - std::chrono::seconds(kLeftoverAge).count();
    for (const std::string& name : names) {
        int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        UniqueFd file(fd);
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_mtime > oldest) continue;
        struct flock probe = whole_file_lock(F_WRLCK);
        if (::fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type != F_UNLCK) continue;
        ::unlinkat(folder, name.c_str(), 0);
    }
}

}  // namespace vm
