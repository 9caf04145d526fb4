/*
 * Mounts file systems over test folders inside a mount namespace of the process's own. The
 * namespace is set up once and its outcome shared by later objects, while each object lists its
 * own mounts, so that they can be undone from the newest back.
 */
#include "support/private_mounts.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace vm::test {
namespace {

void check(int result, const std::string& what) {
    if (result != 0) throw std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

PrivateMounts::PrivateMounts() {
    // Once per process: a second unshare would only make another namespace.
    static const std::string why = [] {
        if (::unshare(CLONE_NEWNS) != 0) return std::string("no private mount namespace: ") + std::strerror(errno);
        // A new namespace can still pass mounts on to the one it came from; making the whole tree
        // private stops that.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("mounts cannot be made private: ") + std::strerror(errno);
        return std::string();
    }();
    reason_ = why;
}

PrivateMounts::~PrivateMounts() {
    while (!mounted_.empty()) {
        ::umount2(mounted_.back().c_str(), MNT_DETACH);
        mounted_.pop_back();
    }
}

void PrivateMounts::make_read_only(const std::filesystem::path& folder) {
    // Binding the folder onto itself makes it a mount of its own, so that the remount below
    // affects this folder and not the file system around it.
    check(::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr), "bind " + folder.string());
    // Listed before the remount, so that the destructor undoes the bind even when the remount
    // fails.
    mounted_.push_back(folder);
    check(::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr),
          "read-only " + folder.string());
}

void PrivateMounts::mount_small_disk(const std::filesystem::path& folder, size_t bytes) {
    std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    check(::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()), "tmpfs on " + folder.string());
    mounted_.push_back(folder);
}

void PrivateMounts::bind(const std::filesystem::path& source, const std::filesystem::path& target) {
    check(::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr), "bind " + target.string());
    mounted_.push_back(target);
}

// At least one mount must be left: the list's last entry is read without a check.
void PrivateMounts::unmount_last() {
    check(::umount2(mounted_.back().c_str(), MNT_DETACH), "umount " + mounted_.back().string());
    mounted_.pop_back();
}

}  // namespace vm::test
