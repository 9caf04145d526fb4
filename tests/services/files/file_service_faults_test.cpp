// The operating system's failures, made for real, and the run-time errors
// the file service reports for them.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <functional>
#include <iterator>

#include "results/pupil_index.h"
#include "services/files/file_service.h"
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
    EXPECT_EQ(error_code_of([&] { files.open("datasort.asc", OpenMode::Random, kPupilRecordLength); }), kPermissionDenied);
    EXPECT_EQ(error_code_of([&] { files.delete_files("*.GEG"); }), kPermissionDenied);
    files.open("jansen.geg", OpenMode::Input);  // reading still works
    EXPECT_EQ(files.read_text(), "JANSEN");
    files.close_all();
}

// A file that cannot take its place at the close (here another PC made a
// folder of its name meanwhile) stays on the channel: the recovery's retry
// of the close, once the name is free, puts it in place whole.
TEST_F(FileFaults, AFileThatCouldNotTakeItsPlaceIsPlacedByTheRetriedClose) {
    folder.write("MEETGEGE.VES", " 12.50\r\n");
    files.open("MEETGEGE.VES", OpenMode::Output);
    files.write(" 20.00");
    std::filesystem::remove(folder.path() / "MEETGEGE.VES");
    std::filesystem::create_directory(folder.path() / "MEETGEGE.VES");
    EXPECT_EQ(error_code_of([&] { files.close_all(); }), kPermissionDenied);
    std::filesystem::remove(folder.path() / "MEETGEGE.VES");
    files.close_all();
    EXPECT_EQ(folder.read("MEETGEGE.VES"), " 20.00\r\n");
    EXPECT_EQ(error_code_of([&] { files.write("more"); }), kBadFileNumber);  // closed once placed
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
    // The process's own memory is a regular file whose reading at offset 0
    // fails with EIO; bound over a file of the folder, no symlink is involved.
    test::PrivateMounts mounts;
    if (!mounts.available()) GTEST_SKIP() << mounts.reason();
    folder.write("VELMORLO.BIN", "");
    mounts.bind("/proc/self/mem", folder / "VELMORLO.BIN");
    EXPECT_EQ(error_code_of([&] { files.read_all("velmorlo.bin"); }), kDeviceIoError);
    files.open("VELMORLO.BIN", OpenMode::Input);
    EXPECT_EQ(error_code_of([&] { files.read_number(); }), kDeviceIoError);
    files.close_all();
}

// A name in the class folder that is no regular file is never opened: not
// through a symlink (to a file outside, to a device), not a pipe (which
// would block), not a socket, a device or a folder.
struct Planted {
    const char* what;
    std::function<void(const std::filesystem::path& at, const std::filesystem::path& outside)> make;
};

void bind_socket(const std::filesystem::path& at) {
    int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = at.string();
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
}

const Planted kPlanted[] = {
    {"symlink to a file outside", [](auto& at, auto& outside) { std::filesystem::create_symlink(outside, at); }},
    {"symlink to /dev/zero", [](auto& at, auto&) { std::filesystem::create_symlink("/dev/zero", at); }},
    {"dangling symlink", [](auto& at, auto& outside) { std::filesystem::create_symlink(outside / "none", at); }},
    {"named pipe", [](auto& at, auto&) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); }},
    {"socket", [](auto& at, auto&) { bind_socket(at); }},
    {"character device", [](auto& at, auto&) {
         if (::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) std::filesystem::create_symlink("/dev/zero", at);
     }},
    {"folder", [](auto& at, auto&) { std::filesystem::create_directory(at); }},
};

void PrintTo(const Planted& planted, std::ostream* out) { *out << planted.what; }

class PlantedNames : public testing::TestWithParam<Planted> {
protected:
    test::ScratchFolder folder;
    test::ScratchFolder elsewhere;
    OperationGate gate;
    FileService files{gate, folder.path()};
};

TEST_P(PlantedNames, AreNotFoundForReadingAndNeverFollowed) {
    const std::string secret = " 99.99\r\n";
    elsewhere.write("secret", secret);
    for (const char* name : {"MEETGEGE.VES", "DATASORT.ASC", "VELMORLO.BIN"}) {
        SCOPED_TRACE(name);
        GetParam().make(folder / name, elsewhere / "secret");
        EXPECT_FALSE(files.find(name));
        EXPECT_TRUE(files.taken(name));
    }
    EXPECT_EQ(error_code_of([&] { files.open("meetgege.ves", OpenMode::Input); }), kFileNotFound);
    EXPECT_EQ(error_code_of([&] { files.read_all("VELMORLO.BIN"); }), kFileNotFound);
    EXPECT_EQ(error_code_of([&] { files.open("datasort.asc", OpenMode::Random, kPupilRecordLength); }), kFileNotFound);
    EXPECT_EQ(error_code_of([&] { files.open("meetgege.ves", OpenMode::Output); }), kFileNotFound);
    EXPECT_EQ(elsewhere.read("secret"), secret);
}

TEST_P(PlantedNames, PatternDeletionTakesThemAwayUnlessFoldersAndTouchesNothingElse) {
    elsewhere.write("secret", "x");
    std::filesystem::path planted = folder / "PLANTED.GEG";
    GetParam().make(planted, elsewhere / "secret");
    bool is_folder = std::filesystem::is_directory(std::filesystem::symlink_status(planted));
    folder.write("JANSEN.geg", "JANSEN\r\n");
    files.delete_files("*.GEG");
    EXPECT_FALSE(std::filesystem::exists(folder / "JANSEN.geg"));
    EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(planted)), is_folder);
    EXPECT_EQ(elsewhere.read("secret"), "x");
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlantedNames, testing::ValuesIn(kPlanted),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST_F(FileFaults, FilesLargerThanTheirReadersTakeAreLineBufferOverflow) {
    folder.write("MEETGEGE.VES", std::string(kMostBytesRead + 1, ' '));
    EXPECT_EQ(error_code_of([&] { files.read_all("MEETGEGE.VES"); }), kLineBufferOverflow);
    files.open("MEETGEGE.VES", OpenMode::Input);
    EXPECT_EQ(error_code_of([&] { files.read_number(); }), kLineBufferOverflow);
    files.close_all();
    folder.write("MEETGEGE.VES", std::string(kMostBytesRead, ' ') );
    files.open("MEETGEGE.VES", OpenMode::Input);
    EXPECT_EQ(error_code_of([&] { files.read_number(); }), kInputPastEnd);  // at the limit: read, and empty
    files.close_all();

    // An index may hold kMostRecords records and no more.
    folder.write("DATASORT.ASC", "");
    std::filesystem::resize_file(folder / "DATASORT.ASC", static_cast<uintmax_t>(kPupilRecordLength * kMostRecords));
    files.open("datasort.asc", OpenMode::Random, kPupilRecordLength);
    EXPECT_EQ(error_code_of([&] { files.get_record(kMostRecords + 1); }), kBadRecordNumber);
    files.close_all();
    std::filesystem::resize_file(folder / "DATASORT.ASC", static_cast<uintmax_t>(kPupilRecordLength * kMostRecords + 1));
    EXPECT_EQ(error_code_of([&] { files.open("datasort.asc", OpenMode::Random, kPupilRecordLength); }), kLineBufferOverflow);
}

TEST_F(FileFaults, NoDescriptorLeftIsTooManyFiles) {
    folder.write("MEETGEGE.VES", " 1.00\r\n");
    // One system error beforehand: a sanitizer checks an exception's type
    // with a descriptor of its own the first time it meets that type.
    FileService nowhere{gate, folder / "no-such-folder"};
    EXPECT_EQ(error_code_of([&] { nowhere.open("meetgege.ves", OpenMode::Input); }), kFileNotFound);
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
