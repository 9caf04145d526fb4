#pragma once
// Thin wrappers over the POSIX calls of the file and printer services and the
// settings: descriptors that close themselves, bounded reads, whole writes,
// and files opened inside a folder the safe way. Every failure is a
// std::system_error carrying the errno value, for the caller to map.
//
// The class folder is shared by every pupil account, so anything in it may
// have been planted: a file there is opened by its plain name relative to
// the folder, never through a symlink, and only as a regular file (a pipe or
// device is refused without waiting on it). A setgid folder passes its group
// on to what is made in it, and the program gives what it makes there the
// modes below, whatever the umask.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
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

// What the program makes in a class folder is its owner's to write and
// everyone's to read, whatever the umask, so that no pupil can change a
// classmate's file. The pupil index, the one file that every saving adds to,
// is the group's to write as well where the folder is shared; and so are the
// folders that everyone's printouts and overviews land in, which are sticky
// (each account may remove or replace only its own files) and setgid.
inline constexpr mode_t kOwnFileMode = 0644;
inline constexpr mode_t kGroupFileMode = 0664;
inline constexpr mode_t kSharedFolderMode = 03775;

// Whether accounts other than its owner may make files in the folder.
bool is_shared_folder(int folder);
// Gives the open file or folder that mode; a file system without modes (a
// CIFS share mounted with file_mode) keeps the one it gives.
void set_mode(int fd, mode_t mode) noexcept;

// The error of a name that is there but is no regular file (a symlink, a
// pipe, a device, a folder); its errno is ELOOP.
class NotARegularFile : public std::system_error {
public:
    explicit NotARegularFile(const std::string& what);
};

// The error of a file larger than its reader takes; its errno is EOVERFLOW.
class FileTooLarge : public std::system_error {
public:
    explicit FileTooLarge(const std::string& what);
};

// The folder itself, for the *_at calls (a symlink in its own path is
// followed: whoever starts the program names the folder).
UniqueFd open_folder(const std::filesystem::path& path);
// A folder inside `folder` by its plain name, never through a symlink.
UniqueFd open_subfolder_at(int folder, const std::string& name);
// Creates that folder when it is missing; a name taken by anything but a
// folder raises ENOTDIR.
void make_directory_at(int folder, const std::string& name);

// Opens the regular file `name` of `folder` (O_CREAT creates it, with 0666
// less the umask); anything else there raises NotARegularFile.
UniqueFd open_regular_at(int folder, const std::string& name, int flags);
// The same for a file named by its path, outside the class folder (the
// installed files, the system's settings): symlinks are followed there.
UniqueFd open_regular(const std::filesystem::path& path, int flags);

// The names in `folder` ("." and ".." left out), each with its dirent type
// (DT_REG, DT_DIR, DT_LNK ..., DT_UNKNOWN where the file system does not say).
struct FolderEntry {
    std::string name;
    unsigned char type;
};
std::vector<FolderEntry> list_folder(int folder);

void write_all(int fd, std::string_view bytes);
void write_all_at(int fd, std::string_view bytes, off_t offset);
// The whole file from where it stands; more than `limit` bytes raises
// FileTooLarge, so that no planted file can fill the memory.
std::vector<uint8_t> read_to_end(int fd, size_t limit);
// Reads up to `length` bytes at `offset`; fewer at the end of the file.
size_t read_at(int fd, uint8_t* buffer, size_t length, off_t offset);

// Replaces `path` by a file holding `content`, so that the old file or the
// new one is there at every moment (see StagedFile). Permission bits in
// `withheld` are never given to the new file.
void replace_file(const std::filesystem::path& path, std::string_view content, mode_t withheld = 0);

}  // namespace vm
