// A class folder shared by the accounts of a group: what the program
// creates has its owner's mode whatever the umask (the pupil index and the
// printer folder the group's too in a shared folder) and takes a setgid
// folder's group, what it replaces keeps its mode and group, and printouts
// go only where they belong.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "results/pupil_index.h"
#include "services/files/file_service.h"
#include "services/printer/printer.h"
#include "support/error_code.h"
#include "support/scratch_folder.h"

namespace vm {
namespace {

using test::error_code_of;

constexpr gid_t kClassGroup = 4100;  // any group: the tests run as root

// Uses lstat, so a symlink is reported as itself and not as what it points to. A failed call marks
// the test as failed but still returns, with a zeroed struct, so callers always have something to
// compare.
struct stat status_of(const std::filesystem::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// Sets the umask for one scope.
class Umask {
public:
    // umask returns the mask it replaces, so one call both sets the new one and saves the old. The
    // mask belongs to the whole process, not to a thread, so it has to be put back before the next
    // test.
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }

private:
    mode_t old_;
};

class FileSharing : public testing::Test {
protected:
    // Random mode only opens and closes: the open creates the index and no record is put. Output
    // mode writes one line, and the close puts the file in place under its name.
    void write_file(std::string_view name, OpenMode mode) {
        if (mode == OpenMode::Random) {
            files.open(name, OpenMode::Random, kPupilRecordLength);
        } else {
            files.open(name, OpenMode::Output);
            files.write(" 12.50");
        }
        files.close_all();
    }

    test::ScratchFolder folder;
    OperationGate gate;
    FileService files{gate, folder.path()};
};

// One umask and folder kind, with the full mode bits expected for the index and for the printer
// folder.
struct UmaskCase {
    mode_t umask;
    bool shared;  // the folder is the group's to write in
    mode_t index_mode;
    mode_t folder_mode;
};

// FileSharing is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CreatedModes : public FileSharing, public testing::WithParamInterface<UmaskCase> {};

TEST_P(CreatedModes, AreTheOwnersWhateverTheUmaskAndTheIndexAndPrinterFolderAlsoTheGroupsInASharedFolder) {
    const UmaskCase& c = GetParam();
    // chmod ignores the umask. The shared folder gets 02775: the setgid bit and group write; the
    // other is 0755, writable by its owner alone.
    ASSERT_EQ(::chmod(folder.path().c_str(), c.shared ? 02775 : 0755), 0);
    Umask mask(c.umask);
    write_file("MEETGEGE.VES", OpenMode::Output);
    write_file("DATASORT.ASC", OpenMode::Random);
    files.open_new("JANSEN.geg");
    files.close_all();
    {
        // Its own block ends the printer before the modes are read. The folder named here does not
        // exist yet, so printing has to create it.
        Printer printer{gate, {PrinterSetting::Kind::Spool, (folder / "printer").string()}};
        printer.print("x");
        printer.end_job();
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder / "printer"))
        EXPECT_EQ(status_of(entry.path()).st_mode & 07777, 0644u) << entry.path();
    for (const char* name : {"MEETGEGE.VES", "JANSEN.geg", "printer/job-000001.prn"})
        EXPECT_EQ(status_of(folder / name).st_mode & 07777, 0644u) << name;
    // With umask 077 a plain create with 0666 would give 0600, yet a shared folder's index must
    // come out as 0664.
    EXPECT_EQ(status_of(folder / "DATASORT.ASC").st_mode & 07777, c.index_mode);
    // In an unshared folder the umask does count here: 0777 less 022 is 0755. In a shared one
    // 03775 is setgid (02000), sticky (01000) and 0775; sticky keeps group members from removing
    // each other's printouts.
    EXPECT_EQ(status_of(folder / "printer").st_mode & 07777, c.folder_mode);
}

INSTANTIATE_TEST_SUITE_P(Umasks, CreatedModes,
                         testing::Values(UmaskCase{002, false, 0644, 0775}, UmaskCase{022, false, 0644, 0755},
                                         UmaskCase{077, false, 0644, 0700}, UmaskCase{002, true, 0664, 03775},
                                         UmaskCase{022, true, 0664, 03775}, UmaskCase{077, true, 0664, 03775}),
                         [](const auto& info) {
                             // Each umask occurs twice, so the prefix is needed to keep the test
                             // names unique, as googletest demands.
                             return std::string(info.param.shared ? "shared_" : "own_") + "umask0" +
                                    std::to_string(info.param.umask);
                         });

TEST_F(FileSharing, ASetgidFolderGivesItsGroupToFilesAndItsBitToThePrinterFolder) {
    ASSERT_EQ(::chown(folder.path().c_str(), 0, kClassGroup), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 02775), 0);
    Umask mask(002);
    write_file("MEETGEGE.VES", OpenMode::Output);
    write_file("DATASORT.ASC", OpenMode::Random);
    Printer printer{gate, {PrinterSetting::Kind::Spool, (folder / "printer").string()}};
    printer.print("x");
    printer.end_job();
    for (const char* name : {"MEETGEGE.VES", "DATASORT.ASC", "printer", "printer/job-000001.prn"})
        EXPECT_EQ(status_of(folder / name).st_gid, kClassGroup) << name;
    EXPECT_EQ(status_of(folder / "printer").st_mode & 07777, 03775u);
}

TEST_F(FileSharing, AReplacedFileKeepsItsModeAndGroupWhateverTheUmask) {
    write_file("MEETGEGE.VES", OpenMode::Output);
    ASSERT_EQ(::chown((folder / "MEETGEGE.VES").c_str(), 0, kClassGroup), 0);
    // 0640 and the class group both differ from what a new file gets (0644 and the process's
    // group), so finding them afterwards shows they were carried over.
    ASSERT_EQ(::chmod((folder / "MEETGEGE.VES").c_str(), 0640), 0);
    Umask mask(077);
    write_file("meetgege.ves", OpenMode::Output);
    struct stat st = status_of(folder / "MEETGEGE.VES");
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_gid, kClassGroup);
    EXPECT_EQ(folder.read("MEETGEGE.VES"), " 12.50\r\n");
}

// The link's target is an existing, empty, writable folder, so a printer that followed it would
// succeed and leave a file there. The refusal comes at the first print, not when the printer is
// constructed.
TEST_F(FileSharing, ASymlinkedPrinterFolderIsRefusedAndNothingGoesWhereItPoints) {
    test::ScratchFolder elsewhere;
    std::filesystem::create_symlink(elsewhere.path(), folder / "printer");
    Printer printer{gate, {PrinterSetting::Kind::Spool, (folder / "printer").string()}};
    EXPECT_EQ(error_code_of([&] { printer.print("x"); }), kDeviceTimeout);
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
}

}  // namespace
}  // namespace vm
