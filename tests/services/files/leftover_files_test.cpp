// Temporary files of the program: recognisable, and taken away when a killed
// program left them, but never while another program writes one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "services/files/staged_file.h"
#include "support/scratch_folder.h"

namespace vm {
namespace {

// Sets only the modification time, ten minutes back, and leaves the access time alone.
// AT_SYMLINK_NOFOLLOW makes a symlink itself old and not the file it points to.
void make_old(const std::filesystem::path& file) {
    timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(TemporaryFileNames, AreTheProgramsOwnAndNoDataFileName) {
    test::ScratchFolder folder;
    UniqueFd dir = open_folder(folder.path());
    // The temporary file exists as soon as the object does, before anything is written, so the
    // folder already holds exactly one name.
    StagedFile staged(dir.get(), "JANSEN.geg", StagedFile::Placing::Replace);
    std::vector<std::string> names = names_in(folder.path());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(is_temporary_file_name(names[0])) << names[0];
    EXPECT_EQ(names[0].find("JANSEN"), std::string::npos) << "the name tells whose file it is";
    // Near misses: another style of suffix, a middle part that is too short, and a name without
    // the leading dot.
    for (const char* other : {"JANSEN.geg", "JANSEN.geg.a8F3k2", ".velmorante-abc.tmp", "velmorante-abcdefgh.tmp"})
        EXPECT_FALSE(is_temporary_file_name(other)) << other;
}

TEST(LeftoverFiles, OldOnesNobodyHoldsGoYoungOnesAndHeldOnesStay) {
    test::ScratchFolder folder;
    UniqueFd dir = open_folder(folder.path());
    // Each name differs from the removable one in a single respect: `young` is recent, `held` is
    // locked, and `linked` is a symlink.
    const std::string old_left = ".velmorante-oldleft1.tmp", young = ".velmorante-youngone.tmp",
                      held = ".velmorante-heldbyus.tmp", linked = ".velmorante-symlinkd.tmp";
    for (const std::string& name : {old_left, young, held}) folder.write(name, "JANSEN\r\n");
    folder.write("JANSEN.geg", "JANSEN\r\n");
    std::filesystem::create_symlink(folder / "JANSEN.geg", folder / linked);
    for (const std::string& name : {old_left, held, linked, std::string("JANSEN.geg")}) make_old(folder / name);

    // Another program writing `held`: it holds a lock on it.
    int ready[2], done[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(done, O_CLOEXEC), 0);
    // A second process is needed because `fcntl` locks belong to a process: a lock taken by the
    // test itself would not stand in its own way.
    pid_t writer = ::fork();
    if (writer == 0) {
        int fd = ::open((folder / held).c_str(), O_RDWR);
        struct flock lock {};
        // Start and length stay zero, which locks the whole file.
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        char c = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 'L' : 'x';
        [[maybe_unused]] ssize_t w = ::write(ready[1], &c, 1);
        ::close(done[1]);
        // Keeps the lock until the parent closes its end of `done`, when the read returns 0. The
        // child has to close its own copy of that end first, or the read would never return.
        [[maybe_unused]] ssize_t r = ::read(done[0], &c, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(done[0]);
    char c = 0;
    // Waits for the child's report, so that the cleaning cannot run before the lock is held.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'L');

    remove_leftovers(dir.get());
    EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{held, linked, young, "JANSEN.geg"}));
    ::close(done[1]);
    ::waitpid(writer, nullptr, 0);
    // The child has been waited for, so its lock is certainly gone, and the same old file is now
    // removed.
    remove_leftovers(dir.get());  // let go of now
    EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{linked, young, "JANSEN.geg"}));
}

}  // namespace
}  // namespace vm
