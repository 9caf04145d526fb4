#pragma once
// Real faults for file tests: a folder made read-only or a disk made small,
// by mounts in the test process's own mount namespace (so that nothing
// outside it sees them). Permission bits alone stop no one when the tests
// run as root; a read-only mount stops root too.
#include <filesystem>
#include <string>
#include <vector>

namespace vm::test {

class PrivateMounts {
public:
    // Moves the process into its own mount namespace; `available()` tells
    // whether that worked (it needs CAP_SYS_ADMIN), `reason()` why not.
    PrivateMounts();
    ~PrivateMounts();  // unmounts what it mounted, newest first
    PrivateMounts(const PrivateMounts&) = delete;
    PrivateMounts& operator=(const PrivateMounts&) = delete;

    bool available() const { return reason_.empty(); }
    const std::string& reason() const { return reason_; }

    // The folder, as it stands, becomes read-only.
    void make_read_only(const std::filesystem::path& folder);
    // An empty file system of `bytes` is mounted on the folder.
    void mount_small_disk(const std::filesystem::path& folder, size_t bytes);
    // `source` (a file or folder) appears at `target`, which must exist.
    void bind(const std::filesystem::path& source, const std::filesystem::path& target);
    // Undoes the newest mount.
    void unmount_last();

private:
    std::string reason_;
    std::vector<std::filesystem::path> mounted_;
};

}  // namespace vm::test
