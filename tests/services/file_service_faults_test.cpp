// The operating system's failures, made for real, and the run-time errors
// the file service reports for them.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <functional>
#include <iterator>

#include "services/file_service.h"
#include "support/error_code.h"
#include "support/private_mounts.h"
#include "support/scratch_folder.h"

namespace vm {
namespace {

using test::error_code_of;

class FileFaults : public testing::Test {
protected:
    void link_to(const std::string& name, const std::filesystem::path& target) {
        std::filesystem::create_symlink(target, folder / name);
    }

    test::ScratchFolder folder;
    OperationGate gate;
    FileService files{gate, folder.path()};
};

TEST_F(FileFaults, AReadOnlyFolderIsWriteProtected) {
    // A read-only bind mount: permission bits would not stop the tests' root.
    folder.write("DATASORT.ASC", "");
    folder.write("JANSEN.geg", "JANSEN\r\n");
    test::PrivateMounts mounts;
    if (!mounts.available()) GTEST_SKIP() << mounts.reason();
    mounts.make_read_only(folder.path());

    EXPECT_EQ(error_code_of([&] { files.open("MEETGEGE.VES", OpenMode::Output); }), kPermissionDenied);
    EXPECT_EQ(error_code_of([&] { files.open("datasort.asc", OpenMode::Random, 33); }), kPermissionDenied);
    EXPECT_EQ(error_code_of([&] { files.delete_files("*.GEG"); }), kPermissionDenied);
    files.open("jansen.geg", OpenMode::Input);  // reading still works
    EXPECT_EQ(files.read_text(), "JANSEN");
    files.close_all();
}

// The file written in mode 2 takes the old one's place only at the close:
// a disk that fills up first leaves the old file whole and no other file.
TEST_F(FileFaults, AFullDiskIsDiskFullClosesTheChannelAndLeavesTheOldFile) {
    test::PrivateMounts mounts;
    if (!mounts.available()) GTEST_SKIP() << mounts.reason();
    mounts.mount_small_disk(folder.path(), 8192);
    const std::string old_file = " 12.50\r\n";
    folder.write("MEETGEGE.VES", old_file);
    files.open("meetgege.ves", OpenMode::Output);
    const std::string line(1000, '9');
    int written = 0;
    int code = error_code_of([&] {
        for (; written < 100; ++written) files.write(line);
    });
    EXPECT_EQ(code, kDiskFull);
    EXPECT_GT(written, 0);
    EXPECT_EQ(error_code_of([&] { files.write(line); }), kBadFileNumber);
    EXPECT_EQ(folder.read("MEETGEGE.VES"), old_file);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary file left";
}

TEST_F(FileFaults, ASmallDiskFillsUp) {
    test::PrivateMounts mounts;
    if (!mounts.available()) GTEST_SKIP() << mounts.reason();
    mounts.mount_small_disk(folder.path(), 8192);
    files.open("datasort.asc", OpenMode::Random, 4096);
    files.define_fields({4096});
    EXPECT_EQ(error_code_of([&] {
                  for (long n = 1; n <= 4; ++n) files.put_record(n);
              }),
              kDiskFull);
}

// A record that the full disk cut short does not carry its first byte, the
// used mark: every marked record is whole, and the cut one is free again.
TEST_F(FileFaults, ARecordCutShortByAFullDiskIsNotMarkedUsed) {
    test::PrivateMounts mounts;
    if (!mounts.available()) GTEST_SKIP() << mounts.reason();
    mounts.mount_small_disk(folder.path(), 8192);
    constexpr int kLength = 1000;  // records that straddle the disk's blocks
    files.open("datasort.asc", OpenMode::Random, kLength);
    files.define_fields({1, kLength - 1});
    files.put_field(0, "*");
    files.put_field(1, std::string(kLength - 1, 'x'));
    long n = 1;
    EXPECT_EQ(error_code_of([&] {
                  for (; n <= 100; ++n) files.put_record(n);
              }),
              kDiskFull);
    std::string index = folder.read("datasort.asc");
    ASSERT_GT(index.size(), static_cast<size_t>((n - 1) * kLength)) << "the failed record was partly written";
    for (long r = 0; r < n - 1; ++r)
        EXPECT_EQ(index.substr(r * kLength, kLength), "*" + std::string(kLength - 1, 'x')) << "record " << r + 1;
    EXPECT_NE(index[(n - 1) * kLength], '*');
}

TEST_F(FileFaults, AnInputOutputErrorIsADeviceError) {
    link_to("VELMORLO.BIN", "/proc/self/mem");  // reading at offset 0 fails with EIO
    EXPECT_EQ(error_code_of([&] { files.read_all("velmorlo.bin"); }), kDeviceIoError);
    files.open("VELMORLO.BIN", OpenMode::Input);
    EXPECT_EQ(error_code_of([&] { files.read_number(); }), kDeviceIoError);
    files.close_all();
}

TEST_F(FileFaults, AFileThatIsNoFileIsADiskNotReady) {
    // Opening a socket fails with ENXIO, as a device that is not there does.
    int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = (folder / "MEETGEGE.VES").string();
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(error_code_of([&] { files.open("meetgege.ves", OpenMode::Input); }), kDiskNotReady);
    ::close(s);
}

TEST_F(FileFaults, NoDescriptorLeftIsTooManyFiles) {
    folder.write("MEETGEGE.VES", " 1.00\r\n");
    // One error beforehand: a sanitizer checks an exception's type with a
    // descriptor of its own the first time it meets that type.
    EXPECT_EQ(error_code_of([&] { files.open("missing.ves", OpenMode::Input); }), kFileNotFound);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit none = saved;
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    int code = error_code_of([&] { files.open("meetgege.ves", OpenMode::Input); });
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(code, kTooManyFiles);
}

}  // namespace
}  // namespace vm
