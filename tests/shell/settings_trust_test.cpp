// Which settings files the courseware trusts, through the real program: a
// file that a pupil could have written or replaced stops it with a Dutch
// message on its screen, exit status 2, and nothing of the file is used, not
// even its print command.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "services/settings/password_hash.h"
#include "support/runner.h"
#include "support/settings_files.h"

namespace vm::test {
namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

constexpr const char* kHeading = "De instellingen van het lesprogramma zijn niet te vertrouwen.";

// The file's access name opens the teacher menu, and its print command leaves a mark.
std::string settings_of(const TestClassFolder& klas) {
    return access_name_setting("LERAAR") + printing_to(klas.mark());
}
// The snapshot comes before the typed keys, so "first" holds whatever the program shows at its
// start: its usual screen, or the message when the settings file is refused.
const std::string kPrintAsTeacher = "<snap first>" + print_as_teacher("leraar");

enum class Owner { Root, Teacher, Pupil };
enum class Kind { File, Symlink, Fifo, Folder };

// The expected messages in the case table spell these ids out, "uid 1234" for kTeacher and "uid
// 4321" for kPupil, so a change to either constant has to be made in those texts too.
uid_t uid_of(Owner owner) { return owner == Owner::Root ? 0 : owner == Owner::Teacher ? kTeacher : kPupil; }

// One file layout and what the program should make of it. The owner and mode of the file count
// only for Kind::File; a symlink, fifo or folder is laid down with fixed ones, so the values in
// those rows change nothing.
struct TrustCase {
    const char* what;
    Kind kind;
    Owner file_owner;
    mode_t file_mode;
    Owner folder_owner;
    mode_t folder_mode;
    mode_t above_mode;  // the folder above the class folder
    // Leaving this out marks the case as one where the settings are used. A case that sets it must
    // set english and remedy too, because the refusal checks turn all three into strings, which a
    // null pointer cannot become.
    const char* dutch = nullptr;    // a part of the reason on the screen; nullptr: trusted
    const char* english = nullptr;  // a part of the reason on standard error
    const char* remedy = nullptr;   // a part of the remedy on the screen
};

// GoogleTest finds this overload by the type's namespace and prints the case's name in its reports
// instead of the raw bytes of the struct.
void PrintTo(const TrustCase& c, std::ostream* os) { *os << c.what; }

class SettingsTrust : public testing::TestWithParam<TrustCase> {};

TEST_P(SettingsTrust, TrustedSettingsAreUsedAndOthersStopTheProgramWithTheirReason) {
    const TrustCase& c = GetParam();
    TestClassFolder klas;
    std::filesystem::path elsewhere = klas.runner.folder() / "elders.ini";
    switch (c.kind) {
        case Kind::File:
            lay_settings_file(klas.settings(), settings_of(klas), uid_of(c.file_owner), c.file_mode);
            break;
        case Kind::Symlink:
            // The link's target is root's and has mode 0644, the same as the plain file that is
            // accepted, so the link itself is the only reason left to refuse it.
            lay_settings_file(elsewhere, settings_of(klas), 0, 0644);
            std::filesystem::create_symlink(elsewhere, klas.settings());
            break;
        // Opening a fifo for reading normally blocks until a writer comes, and none comes here. A
        // program that opened it that way would wait forever, which the time limit on the run
        // turns into a failure.
        case Kind::Fifo: ASSERT_EQ(::mkfifo(klas.settings().c_str(), 0644), 0); break;
        case Kind::Folder: std::filesystem::create_directory(klas.settings()); break;
    }
    set_folder(klas.path(), uid_of(c.folder_owner), c.folder_mode);
    // The folder above always belongs to root; only its mode differs between cases.
    set_folder(klas.runner.folder(), 0, c.above_mode);

    std::optional<RunResult> r = run_within(klas.runner, kPrintAsTeacher);
    ASSERT_TRUE(r) << "the program hangs";
    Snapshot first = klas.runner.snapshot("first");
    // Accepted settings have to show both effects: the access name opens the teacher menu and the
    // print command leaves its mark. Either one alone would not prove that the whole file was
    // used.
    if (!c.dutch) {
        EXPECT_EQ(r->status, 0) << r->standard_error;
        EXPECT_TRUE(shows_teacher_menu(klas.runner)) << "the file's access name";
        EXPECT_TRUE(std::filesystem::exists(klas.mark())) << "the file's print command";
        return;
    }
    EXPECT_EQ(r->status, 2);
    EXPECT_FALSE(std::filesystem::exists(klas.mark())) << "the print command of a file not trusted ran";
    EXPECT_FALSE(std::filesystem::exists(klas.runner.snapshots() / "menu.txt")) << "the program went on";
    EXPECT_TRUE(contains(r->standard_error, klas.settings().string() + ": not trusted, so nothing of it is used: "))
        << r->standard_error;
    EXPECT_TRUE(contains(r->standard_error, c.english)) << r->standard_error;
    std::string screen = screen_text(first);
    // The heading stands in the second row after a margin of two spaces, hence index 1 and an
    // offset of 2; the length limit leaves out the rest of the row.
    EXPECT_EQ(first.rows.at(1).substr(2, std::string(kHeading).size()), kHeading);
    EXPECT_TRUE(contains(screen, "Bestand: " + klas.settings().string())) << screen;
    EXPECT_TRUE(contains(screen, c.dutch)) << screen;
    EXPECT_TRUE(contains(screen, c.remedy)) << screen;
    EXPECT_TRUE(contains(screen, "Het lesprogramma stopt. Druk op een toets.")) << screen;
}

constexpr const char* kNotRegular = "Het is geen gewoon bestand";
constexpr const char* kRemoveIt = "Verwijder het en zet de codes opnieuw";

// Rows that end after the three modes expect the file to be used. Several rows differ in one bit
// only: a class folder of 0775 is refused for its group write bit, while 01775 adds the sticky bit
// and is accepted. The sticky bit does not excuse the file's own owner, as the pupil's file in a
// 01777 folder shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsTrust,
    testing::Values(
        TrustCase{"root's file", Kind::File, Owner::Root, 0644, Owner::Root, 0755, 0755},
        TrustCase{"the folder owner's file", Kind::File, Owner::Teacher, 0644, Owner::Teacher, 0755, 0755},
        TrustCase{"root's file in the teacher's folder", Kind::File, Owner::Root, 0644, Owner::Teacher, 0700, 0755},
        TrustCase{"a pupil's file", Kind::File, Owner::Pupil, 0644, Owner::Root, 0755, 0755,
                  "Het is van gebruiker", "it is owned by uid 4321", kRemoveIt},
        TrustCase{"a pupil's file in the teacher's folder", Kind::File, Owner::Pupil, 0644, Owner::Teacher, 0755, 0755,
                  "niet van root of gebruiker", "not by root or the class folder's owner, uid 1234", kRemoveIt},
        TrustCase{"a group-writable file", Kind::File, Owner::Root, 0664, Owner::Root, 0755, 0755,
                  "Niet alleen de eigenaar mag erin schrijven", "others than its owner may write it", "chmod go-w "},
        TrustCase{"a file others may write", Kind::File, Owner::Root, 0646, Owner::Root, 0755, 0755,
                  "Niet alleen de eigenaar mag erin schrijven", "others than its owner may write it", "chmod go-w "},
        TrustCase{"a group-writable folder", Kind::File, Owner::Root, 0644, Owner::Root, 0775, 0755,
                  "Niet alleen de eigenaar mag in de map", "which is not sticky", "chmod +t "},
        TrustCase{"a sticky group-writable folder", Kind::File, Owner::Root, 0644, Owner::Root, 01775, 0755},
        TrustCase{"a folder everyone may write", Kind::File, Owner::Teacher, 0644, Owner::Teacher, 0777, 0755,
                  "Niet alleen de eigenaar mag in de map", "which is not sticky", "chmod +t "},
        TrustCase{"a sticky folder everyone may write", Kind::File, Owner::Teacher, 0644, Owner::Teacher, 01777, 0755},
        TrustCase{"a pupil's file in a sticky folder", Kind::File, Owner::Pupil, 0644, Owner::Teacher, 01777, 0755,
                  "Het is van gebruiker", "it is owned by uid 4321", kRemoveIt},
        TrustCase{"a folder above everyone may write", Kind::File, Owner::Root, 0644, Owner::Root, 0755, 0777,
                  "Niet alleen de eigenaar mag in de map", "which is not sticky", "chmod +t "},
        TrustCase{"a sticky folder above", Kind::File, Owner::Root, 0644, Owner::Root, 0755, 01777},
        TrustCase{"a symlink to root's file", Kind::Symlink, Owner::Root, 0644, Owner::Root, 0755, 0755, kNotRegular,
                  "it is not a regular file", kRemoveIt},
        TrustCase{"a fifo", Kind::Fifo, Owner::Root, 0644, Owner::Root, 0755, 0755, kNotRegular,
                  "it is not a regular file", kRemoveIt},
        TrustCase{"a folder", Kind::Folder, Owner::Root, 0755, Owner::Root, 0755, 0755, kNotRegular,
                  "it is not a regular file", kRemoveIt}),
    [](const testing::TestParamInfo<TrustCase>& info) {
        std::string name;
        // GoogleTest allows no spaces or apostrophes in a test name, so "root's file" becomes
        // "rootsfile". Names must still differ once those characters are gone. The cast is there
        // because isalnum is undefined for negative char values.
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

// A message nobody answers ends with the run too, with the same status.
TEST(SettingsTrustMessage, StopsTheProgramWhenNoKeyComes) {
    TestClassFolder klas;
    lay_settings_file(klas.settings(), settings_of(klas), 0, 0664);
    // The script takes a snapshot and types nothing, so the message gets no key and the end of the
    // script has to end the run. Mode 0664 is what brings the message up.
    std::optional<RunResult> r = run_within(klas.runner, "<snap first>");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 2);
    EXPECT_TRUE(contains(screen_text(klas.runner.snapshot("first")), kHeading));
}

// A hash whose check would take hours is refused when the file is read, so
// that typing the access name cannot hang the program.
TEST(SettingsTrustMessage, AHashOfHugeCostIsRefusedAtOnce) {
    TestClassFolder klas;
    std::string hash = hash_password_at("VORK", kInteractiveCost);
    // This relies on kInteractiveCost writing "t=2" into the hash. Were that to change, find would
    // return npos and replace would throw, so the test would fail rather than pass with an
    // ordinary hash. The new count, 4000000000, still fits in an unsigned 32-bit number.
    hash.replace(hash.find(",t=2,"), 5, ",t=4000000000,");
    // Root's ownership and mode 0644 keep the file itself acceptable, so the refusal can only come
    // from its contents.
    lay_settings_file(klas.settings(), "teacher_access_name = " + hash + "\n", 0, 0644);
    // The clock starts after hash_password_at has run, so the cost of making the hash does not
    // count towards the 30 seconds.
    auto start = std::chrono::steady_clock::now();
    std::optional<RunResult> r = run_within(klas.runner, "3vork<enter>J<snap typed>");
    ASSERT_TRUE(r) << "the program hangs on the hash";
    EXPECT_EQ(r->status, 2);
    EXPECT_TRUE(contains(r->standard_error, "line 1: teacher_access_name is not a password hash")) << r->standard_error;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

}  // namespace
}  // namespace vm::test
