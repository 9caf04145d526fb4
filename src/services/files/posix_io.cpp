/*
 * Wraps POSIX calls so that interrupted ones are repeated, partial reads and writes are carried
 * on, and failures become exceptions. Opening a regular file takes two steps: the name is opened
 * without waiting, then regular_only checks the type on the descriptor and makes it blocking
 * again. Descriptors pass to UniqueFd before anything later can throw. replace_file joins these
 * pieces with StagedFile to write a whole new file before it takes the name.
 */
#include "services/files/posix_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "services/files/staged_file.h"

namespace vm {
namespace {

// The call must return -1 and set errno on failure, as system calls do; errno reaches the caller
// unchanged.
template <class Call>
ssize_t retrying(Call call) {
    for (;;) {
        ssize_t n = call();
        if (n >= 0 || errno != EINTR) return n;
    }
}

// Opening never waits on a pipe or a device, and never makes a terminal ours.
constexpr int kSafeOpen = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// Whether a failed open met something that is no regular file: a symlink
// (ELOOP), a socket or a pipe without a reader (ENXIO), a device without a
// driver (ENODEV), a folder opened for writing (EISDIR).
bool refused_as_no_file(int error, const std::function<bool(struct stat&)>& look) {
    // The error code alone does not settle it: ELOOP also comes from too many symlinks along a
    // path. When the look fails or finds a regular file, the original error stands.
    if (error != ELOOP && error != ENXIO && error != ENODEV && error != EISDIR) return false;
    struct stat st {};
    return look(st) && !S_ISREG(st.st_mode);
}

// What an open without waiting gave: a regular file, made blocking again.
UniqueFd regular_only(int fd, const std::string& name, const std::function<bool(struct stat&)>& look) {
    if (fd < 0) {
        // The look makes a system call of its own that may overwrite errno, so the open's error is
        // kept and put back for throw_errno.
        int error = errno;
        if (refused_as_no_file(error, look)) throw NotARegularFile(name);
        errno = error;
        throw_errno("open");
    }
    // Owned from here on, so each throw below closes the descriptor.
    UniqueFd file(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw_errno("fstat");
    // A successful open proves little: a pipe opened for reading with O_NONBLOCK succeeds at once,
    // even with no writer.
    if (!S_ISREG(st.st_mode)) throw NotARegularFile(name);
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) throw_errno("fcntl");
    return file;
}

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    // Without this test, assigning an object to itself would close the descriptor and then keep
    // its dead number.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
}

int UniqueFd::release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

void UniqueFd::close() {
    // Released before closing, so that the destructor cannot close the number again after a throw,
    // when another open may already have been given it.
    int fd = release();
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) throw_errno("close");
}

void throw_errno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

bool is_shared_folder(int folder) {
    struct stat st {};
    if (::fstat(folder, &st) != 0) throw_errno("fstat");
    return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

void set_mode(int fd, mode_t mode) noexcept { [[maybe_unused]] int result = ::fchmod(fd, mode); }

NotARegularFile::NotARegularFile(const std::string& what)
    : std::system_error(ELOOP, std::generic_category(), what + ": not a regular file") {}

FileTooLarge::FileTooLarge(const std::string& what)
    : std::system_error(EOVERFLOW, std::generic_category(), what + ": larger than such a file can be") {}

UniqueFd open_folder(const std::filesystem::path& path) {
    int fd = static_cast<int>(retrying([&] { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (fd < 0) throw_errno("open folder");
    return UniqueFd(fd);
}

UniqueFd open_subfolder_at(int folder, const std::string& name) {
    int fd = static_cast<int>(
        retrying([&] { return ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }));
    if (fd < 0) {
        // A symlink in the folder's place is refused like any other non-folder.
        if (errno == ELOOP) errno = ENOTDIR;
        throw_errno("open folder");
    }
    return UniqueFd(fd);
}

void make_directory_at(int folder, const std::string& name) {
    // Creating first and looking only on EEXIST lets two programs make the same folder at once,
    // both with success. A folder already there keeps its mode.
    if (::mkdirat(folder, name.c_str(), 0777) == 0) return;
    if (errno != EEXIST) throw_errno("mkdir");
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) throw_errno("stat");
    if (!S_ISDIR(st.st_mode)) throw std::system_error(ENOTDIR, std::generic_category(), "mkdir");
}

UniqueFd open_regular_at(int folder, const std::string& name, int flags) {
    int fd = static_cast<int>(
        retrying([&] { return ::openat(folder, name.c_str(), flags | O_NOFOLLOW | kSafeOpen, 0666); }));
    // The look does not follow symlinks, just like the open, so it sees the link and not its
    // target. open_regular follows them in both places.
    return regular_only(fd, name, [&](struct stat& st) {
        return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    });
}

UniqueFd open_regular(const std::filesystem::path& path, int flags) {
    int fd = static_cast<int>(retrying([&] { return ::open(path.c_str(), flags | kSafeOpen, 0666); }));
    return regular_only(fd, path.string(), [&](struct stat& st) { return ::stat(path.c_str(), &st) == 0; });
}

std::vector<FolderEntry> list_folder(int folder) {
    // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate is
    // used and `folder` stays open for the caller.
    int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) throw_errno("dup");
    DIR* listing = ::fdopendir(copy);
    if (!listing) {
        int error = errno;
        ::close(copy);
        throw std::system_error(error, std::generic_category(), "list the folder");
    }
    // The copy shares its reading position with `folder`: from the start.
    ::rewinddir(listing);
    std::vector<FolderEntry> entries;
    // readdir returns null both at the end and on failure, and only errno tells them apart. It is
    // cleared before each call, since storing an entry may also change it.
    errno = 0;
    while (dirent* entry = ::readdir(listing)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") entries.push_back({std::string(name), entry->d_type});
        errno = 0;
    }
    int error = errno;
    ::closedir(listing);
    if (error != 0) throw std::system_error(error, std::generic_category(), "list the folder");
    return entries;
}

void write_all(int fd, std::string_view bytes) {
    // One write may take only part: of 10000 bytes, if 4096 are taken, the next turn offers the
    // remaining 5904. Empty input writes nothing.
    while (!bytes.empty()) {
        ssize_t n = retrying([&] { return ::write(fd, bytes.data(), bytes.size()); });
        if (n < 0) throw_errno("write");
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

void write_all_at(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        ssize_t n = retrying([&] { return ::pwrite(fd, bytes.data(), bytes.size(), offset); });
        if (n < 0) throw_errno("write");
        bytes.remove_prefix(static_cast<size_t>(n));
        // Moves on with the bytes taken, so the rest lands right behind them; pwrite leaves the
        // descriptor's own position alone.
        offset += n;
    }
}

std::vector<uint8_t> read_to_end(int fd, size_t limit) {
    std::vector<uint8_t> content;
    uint8_t chunk[4096];
    for (;;) {
        ssize_t n = retrying([&] { return ::read(fd, chunk, sizeof chunk); });
        if (n < 0) throw_errno("read");
        if (n == 0) return content;
        // Checked before appending, so the content never grows past the limit. With a limit of
        // 65536, a file of exactly that size is returned and one byte more throws.
        if (content.size() + static_cast<size_t>(n) > limit) throw FileTooLarge("read");
        content.insert(content.end(), chunk, chunk + n);
    }
}

size_t read_at(int fd, uint8_t* buffer, size_t length, off_t offset) {
    size_t got = 0;
    while (got < length) {
        ssize_t n = retrying([&] { return ::pread(fd, buffer + got, length - got, offset + static_cast<off_t>(got)); });
        if (n < 0) throw_errno("read");
        // At the end of the file the count falls short of `length`, and the rest of the buffer is
        // left as it was.
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return got;
}

void replace_file(const std::filesystem::path& path, std::string_view content, mode_t withheld) {
    std::filesystem::path parent = path.parent_path();
    // A bare file name has an empty parent path, which cannot be opened, so the current folder
    // stands in.
    UniqueFd folder = open_folder(parent.empty() ? "." : parent);
    StagedFile file(folder.get(), path.filename().string(), StagedFile::Placing::Replace, withheld);
    write_all(file.fd(), content);
    // Comes last, so a failed write throws before the new file is put in place.
    file.place();
}

}  // namespace vm
