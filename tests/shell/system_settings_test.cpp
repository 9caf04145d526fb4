// The system's settings file, /etc/velmorante/velmorante.ini, through the
// real program. Each test mounts an empty file system of its own on
// /etc/velmorante in a private mount namespace, so that nothing outside the
// test sees what it lays down there. Where /etc/velmorante is missing the
// test makes that empty folder first, as a PC without system settings may
// have it anyway: an empty folder holds no settings.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "services/settings/settings.h"
#include "support/private_mounts.h"
#include "support/settings_files.h"

namespace vm::test {
namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const std::filesystem::path kSystemFolder = "/etc/velmorante";
const std::filesystem::path kSystemFile = kSystemFolder / "velmorante.ini";

class SystemSettings : public testing::Test {
protected:
    void SetUp() override {
        if (!mounts.available()) GTEST_SKIP() << "no system settings folder of the test's own: " << mounts.reason();
        if (::mkdir(kSystemFolder.c_str(), 0755) != 0 && errno != EEXIST)
            GTEST_SKIP() << "no folder to mount on at " << kSystemFolder << ": " << std::strerror(errno);
        mounts.mount_small_disk(kSystemFolder, 1 << 20);  // root's, 0755
    }

    PrivateMounts mounts;
    TestClassFolder klas;
};

// The system's file serves a class folder without one; a class folder's file
// overrides it key by key, here the access name but not the printer.
TEST_F(SystemSettings, ServesEveryClassFolderAndAClassFolderFileOverridesItKeyByKey) {
    struct Case {
        bool class_file;
        const char* typed;
        bool opens;
    };
    for (Case c : {Case{false, "leraar", true}, Case{false, "vork", false}, Case{true, "klas", true},
                   Case{true, "leraar", false}}) {
        TestClassFolder here;
        std::filesystem::remove(kSystemFile);
        lay_settings_file(kSystemFile, access_name_setting("LERAAR") + printing_to(here.mark()), 0);
        if (c.class_file) lay_settings_file(here.settings(), access_name_setting("KLAS"), 0);
        std::optional<RunResult> r = run_within(here.runner, print_as_teacher(c.typed));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 0) << r->standard_error;
        EXPECT_EQ(shows_teacher_menu(here.runner), c.opens) << c.typed << (c.class_file ? " with" : " without");
        // Printed by the system's print command, whoever opened the teacher menu.
        EXPECT_EQ(std::filesystem::exists(here.mark()), c.opens) << c.typed;
    }
}

struct UntrustedCase {
    const char* what;
    uid_t file_owner;
    mode_t file_mode;
    mode_t folder_mode;
    const char* dutch;
    const char* remedy;
};

void PrintTo(const UntrustedCase& c, std::ostream* os) { *os << c.what; }

class UntrustedSystemSettings : public SystemSettings, public testing::WithParamInterface<UntrustedCase> {};

// The system's file is root's alone: the class folder's owner is no better
// than a pupil there, and a sticky folder does not count.
TEST_P(UntrustedSystemSettings, StopTheProgramWithTheirReasonAndNothingOfThemIsUsed) {
    const UntrustedCase& c = GetParam();
    set_folder(klas.path(), kTeacher, 0755);
    lay_settings_file(kSystemFile, access_name_setting("LERAAR") + printing_to(klas.mark()), c.file_owner, c.file_mode);
    set_folder(kSystemFolder, 0, c.folder_mode);
    std::optional<RunResult> r = run_within(klas.runner, "<snap first>" + print_as_teacher("leraar"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 2);
    EXPECT_FALSE(std::filesystem::exists(klas.mark()));
    EXPECT_TRUE(contains(r->standard_error, kSystemFile.string() + ": not trusted")) << r->standard_error;
    std::string screen = screen_text(klas.runner.snapshot("first"));
    EXPECT_TRUE(contains(screen, "Bestand: " + kSystemFile.string())) << screen;
    EXPECT_TRUE(contains(screen, c.dutch)) << screen;
    EXPECT_TRUE(contains(screen, "Zo lost de systeembeheerder het op:")) << screen;
    EXPECT_TRUE(contains(screen, c.remedy)) << screen;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UntrustedSystemSettings,
    testing::Values(
        UntrustedCase{"TheClassFolderOwnersFile", kTeacher, 0644, 0755, "niet van root.", "sudo chown root "},
        UntrustedCase{"AGroupWritableFile", 0, 0664, 0755, "Niet alleen de eigenaar mag erin", "sudo chmod go-w "},
        UntrustedCase{"AGroupWritableFolder", 0, 0644, 0775, "Niet alleen de eigenaar mag in de map /etc/velmorante",
                      "sudo chmod go-w /etc/velmorante"},
        UntrustedCase{"AStickyFolderOthersMayWrite", 0, 0644, 01777, "Niet alleen de eigenaar mag in de map",
                      "sudo chmod go-w /etc/velmorante"}),
    [](const testing::TestParamInfo<UntrustedCase>& info) { return std::string(info.param.what); });

// Root stores the code in the system's file, readable by every account and
// writable by root alone whatever the umask.
TEST_F(SystemSettings, RootSetsTheCodeWhateverTheUmask) {
    for (mode_t umask : {mode_t{0}, mode_t{077}}) {
        std::filesystem::remove(kSystemFile);
        TestClassFolder here;
        here.runner.use_account(Account{0, 0, {}, umask});
        test::RunResult r = here.runner.run_program({"--set-teacher-code", "--system"}, "passer\nPASSER\n");
        ASSERT_EQ(r.status, 0) << r.standard_error;
        EXPECT_TRUE(contains(r.standard_error, "is bewaard in /etc/velmorante/velmorante.ini")) << r.standard_error;
        struct stat st {};
        ASSERT_EQ(::stat(kSystemFile.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0644u) << "umask " << umask;
        EXPECT_EQ(st.st_uid, 0u);
        EXPECT_FALSE(std::filesystem::exists(here.settings())) << "the class folder keeps no file of it";
        Settings settings = Settings::load(kSystemSettings);
        EXPECT_TRUE(settings.is_teacher_code("PASSER"));
        EXPECT_FALSE(settings.is_teacher_code("KOLBA"));
    }
}

// Any other account is refused before it is asked for the code, and nothing
// is written.
TEST_F(SystemSettings, AnAccountNotRootIsRefusedUpFront) {
    set_folder(klas.path(), kTeacher, 0755);
    klas.runner.use_account(Account{kTeacher, kTeacher, {}});
    for (const char* option : {"--set-teacher-code", "--set-teacher-access-name"}) {
        test::RunResult r = klas.runner.run_program({option, "--system"}, "passer\nPASSER\n");
        EXPECT_EQ(r.status, 2) << option;
        EXPECT_TRUE(contains(r.standard_error, "velmorante: " + kSystemFile.string() + " zou niet te vertrouwen zijn."))
            << r.standard_error;
        EXPECT_TRUE(contains(r.standard_error, "niet root.")) << r.standard_error;
        EXPECT_TRUE(contains(r.standard_error, "sudo velmorante --set-teacher-code --system")) << r.standard_error;
        EXPECT_TRUE(contains(r.standard_error, "Er is niets veranderd.")) << r.standard_error;
        EXPECT_FALSE(contains(r.standard_error, "Nieuwe ")) << "asked for the value: " << r.standard_error;
        EXPECT_FALSE(std::filesystem::exists(kSystemFile));
        EXPECT_FALSE(std::filesystem::exists(klas.settings()));
    }
}

}  // namespace
}  // namespace vm::test
