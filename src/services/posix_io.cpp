/*
 * Wraps POSIX file calls so that failures arrive as std::system_error and descriptors are closed
 * by their owner. Reads, writes and opens go through a retry loop for interrupted calls, and the
 * transfer functions repeat until all bytes are moved or the file ends. replace_file combines
 * these with StagedFile.
 */
#include "services/posix_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "services/staged_file.h"

namespace vm {
namespace {

template <class Call>
ssize_t retrying(Call call) {
    for (;;) {
        ssize_t n = call();
        // A signal that interrupts the call before it has done anything gives EINTR, so the same
        // call can simply be repeated.
        if (n >= 0 || errno != EINTR) return n;
    }
}

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    // Without this check a self-move would close the descriptor and then keep its number.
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
    // Ownership is given up first, so the destructor cannot close the same number again if this
    // throws.
    int fd = release();
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) throw_errno("close");
}

// Call it straight after the failed call, before anything else can change errno.
void throw_errno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

UniqueFd open_file(const std::filesystem::path& path, int flags, mode_t mode) {
    flags |= O_CLOEXEC;
    // O_EXCL shows whether this call created the file: only then is the mode set, and an existing
    // file keeps its own.
    if (flags & O_CREAT) {
        // Created here: then the mode is set outright, so that the umask plays no part.
        int fd = static_cast<int>(retrying([&] { return ::open(path.c_str(), flags | O_EXCL, mode); }));
        if (fd >= 0) {
            // Owned before fchmod, so the descriptor is closed if that throws.
            UniqueFd created(fd);
            if (::fchmod(fd, mode) != 0) throw_errno("fchmod");
            return created;
        }
        // An existing file is an error only when the caller asked for O_EXCL; otherwise it is
        // opened below without O_CREAT.
        if (errno != EEXIST || (flags & O_EXCL)) throw_errno("open");
        flags &= ~O_CREAT;
    }
    int fd = static_cast<int>(retrying([&] { return ::open(path.c_str(), flags); }));
    if (fd < 0) throw_errno("open");
    return UniqueFd(fd);
}

void make_directory(const std::filesystem::path& path, mode_t mode) {
    if (::mkdir(path.c_str(), mode) == 0) {
        // mkdir's mode is cut by the umask, so it is set again.
        if (::chmod(path.c_str(), mode) != 0) throw_errno("chmod");
        return;
    }
    if (errno != EEXIST) throw_errno("mkdir");
    struct stat st {};
    // stat follows symbolic links, so a link to a directory is accepted; an existing directory's
    // mode is left alone.
    if (::stat(path.c_str(), &st) != 0) throw_errno("stat");
    if (!S_ISDIR(st.st_mode)) throw std::system_error(ENOTDIR, std::generic_category(), "mkdir");
}

void write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = retrying([&] { return ::write(fd, bytes.data(), bytes.size()); });
        if (n < 0) throw_errno("write");
        // write may take only part of the bytes; the rest goes round again.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

void write_all_at(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        ssize_t n = retrying([&] { return ::pwrite(fd, bytes.data(), bytes.size(), offset); });
        if (n < 0) throw_errno("write");
        bytes.remove_prefix(static_cast<size_t>(n));
        offset += n;
    }
}

std::vector<uint8_t> read_to_end(int fd) {
    std::vector<uint8_t> content;
    uint8_t chunk[4096];
    for (;;) {
        ssize_t n = retrying([&] { return ::read(fd, chunk, sizeof chunk); });
        if (n < 0) throw_errno("read");
        if (n == 0) return content;
        content.insert(content.end(), chunk, chunk + n);
    }
}

size_t read_at(int fd, uint8_t* buffer, size_t length, off_t offset) {
    size_t got = 0;
    while (got < length) {
        ssize_t n = retrying([&] { return ::pread(fd, buffer + got, length - got, offset + static_cast<off_t>(got)); });
        if (n < 0) throw_errno("read");
        // End of file: the caller gets a count below length, not an exception.
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return got;
}

void replace_file(const std::filesystem::path& path, std::string_view content, mode_t mode) {
    StagedFile file(path, StagedFile::Placing::Replace, mode);
    // A failed write throws here, so place is not reached with partial content.
    write_all(file.fd(), content);
    file.place();
}

}  // namespace vm
