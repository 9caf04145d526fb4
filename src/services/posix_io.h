#pragma once
// Thin wrappers over the POSIX calls of the file and printer services and the
// settings: descriptors that close themselves, whole reads and writes, and
// files created with an exact mode whatever the umask. Every failure is a
// std::system_error carrying the errno value, for the caller to map.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace vm {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release();
    // Closes now; a failing close throws (the descriptor is gone all the same).
    void close();

private:
    int fd_ = -1;
};

[[noreturn]] void throw_errno(const char* what);

// open(2) with O_CLOEXEC; a file created by O_CREAT gets exactly `mode`,
// an existing one keeps its own.
UniqueFd open_file(const std::filesystem::path& path, int flags, mode_t mode = 0644);
// Creates the folder with exactly `mode` when it is missing.
void make_directory(const std::filesystem::path& path, mode_t mode = 0755);

void write_all(int fd, std::string_view bytes);
void write_all_at(int fd, std::string_view bytes, off_t offset);
std::vector<uint8_t> read_to_end(int fd);
// Reads up to `length` bytes at `offset`; fewer at the end of the file.
size_t read_at(int fd, uint8_t* buffer, size_t length, off_t offset);

// Replaces `path` by a file holding `content`: written under a temporary
// name in the same folder, flushed, then renamed over it, so that the old
// file or the new one is there at every moment. The new file has `mode`.
void replace_file(const std::filesystem::path& path, std::string_view content, mode_t mode);

}  // namespace vm
