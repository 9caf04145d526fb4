// The settings as the program meets them: a bad settings file stops it
// before anything is shown, and the set-secret options store a new value
// where it will be trusted, and only there.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "services/settings/settings.h"
#include "support/runner.h"
#include "support/settings_files.h"

namespace vm {
namespace {

// An empty part is found in any text, so an expected message must hold words to check something.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SettingsProgram, ABadSettingsFileStopsTheProgramBeforeAnythingIsShown) {
    test::Runner runner;
    runner.write_file("velmorante.ini", "# klas 3B\nprinter = spool:printer\nteacher_code = KOLBA\n");
    // The script asks for a snapshot first of all, so a missing start.txt shows that the program
    // stopped before it took up its script.
    test::RunResult r = runner.run("<snap start>\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.standard_error, "velmorante.ini, line 3: teacher_code is not a password hash"))
        << r.standard_error;
    EXPECT_FALSE(std::filesystem::exists(runner.snapshots() / "start.txt"));
}

TEST(SettingsProgram, SetsTheTeacherCodeFromStandardInput) {
    test::Runner runner;
    // The printer line is there to be kept: the option must add the code without losing the other
    // settings.
    runner.write_file("velmorante.ini", "printer = spool:afdrukken\n");
    // The value is asked for twice, one line each. The entries differ only in case and count as
    // equal, and the code is then known as PASSER.
    test::RunResult r = runner.run_program({"--set-teacher-code"}, "passer\nPASSER\n");
    ASSERT_EQ(r.status, 0) << r.standard_error;
    Settings settings = Settings::load(runner.folder() / "velmorante.ini");
    EXPECT_TRUE(settings.is_teacher_code("PASSER"));
    EXPECT_FALSE(settings.is_teacher_code("KOLBA"));
    // The file sets no access name, so VORK is the name that holds without one. Setting the code
    // must not change that.
    EXPECT_TRUE(settings.is_teacher_access_name("VORK"));
    EXPECT_EQ(settings.printer().target, "afdrukken");
}

TEST(SettingsProgram, RefusesAValueTheLessonsCannotTypeOrTwoThatDiffer) {
    struct Case {
        const char* option;
        const char* input;
        const char* message;
    };
    // The lengths are one over the limit: 11 letters where 10 may stand, and 16 signs where 15
    // may. KOLBA1 is short enough but has a digit. Those three are entered twice alike, so that
    // the value itself is refused and not a difference. In the fourth case the input ends before
    // the second entry.
    for (Case c : {Case{"--set-teacher-code", "KOLBA1\nKOLBA1\n", "must be 1 to 10 letters"},
                   Case{"--set-teacher-code", "ABCDEFGHIJK\nABCDEFGHIJK\n", "must be 1 to 10 letters"},
                   Case{"--set-teacher-code", "PASSER\nPASSEN\n", "the two entries differ"},
                   Case{"--set-teacher-code", "PASSER\n", "no teacher code given"},
                   Case{"--set-teacher-access-name", "ABCDEFGHIJKLMNOP\nABCDEFGHIJKLMNOP\n", "must be 1 to 15"}}) {
        // A folder for each case, so that a value stored by one case could not be taken for the
        // work of the next.
        test::Runner runner;
        runner.use_environment({"LANGUAGE=en"});  // the messages' source texts
        test::RunResult r = runner.run_program({c.option}, c.input);
        // A refused value gives status 1; a settings file or folder that is not trusted gives 2,
        // as the tests below expect.
        EXPECT_EQ(r.status, 1) << c.input;
        EXPECT_TRUE(contains(r.standard_error, c.message)) << r.standard_error;
        EXPECT_EQ(test::read_file(runner.folder() / "velmorante.ini"), test::kPinnedPrinter) << "nothing stored";
    }
}

TEST(SettingsProgram, SetsAnAccessNameWithTheNameEntrysSigns) {
    test::Runner runner;
    // The brackets and the underscore must come through unchanged, while the letters match in
    // either case.
    ASSERT_EQ(runner.run_program({"--set-teacher-access-name"}, "de_[leraar]\nDE_[LERAAR]\n").status, 0);
    EXPECT_TRUE(Settings::load(runner.folder() / "velmorante.ini").is_teacher_access_name("DE_[LERAAR]"));
}

TEST(SettingsProgram, HelpListsTheOptions) {
    test::Runner runner;
    test::RunResult r = runner.run_program({"--help"});
    EXPECT_EQ(r.status, 0);
    // The last two are no options: the help must also speak of the printer setting and of making a
    // folder sticky.
    for (const char* option :
         {"--headless", "--keys", "--set-teacher-code", "--set-teacher-access-name", "--system", "printer", "chmod +t"})
        EXPECT_TRUE(contains(r.standard_output, option)) << option;
}

// One account at work in one folder. The modes and the umask are octal, and what is sent to
// standard input is the same in every case, so the outcome depends on these fields alone.
struct WritingCase {
    const char* what;
    uid_t folder_owner;
    mode_t folder_mode;
    uid_t account;
    mode_t umask;
    // True lays down a file owned by kPupil before the option runs; false leaves the class folder
    // without a settings file.
    bool pupils_file_there;
    const char* refusal;  // on standard error; nullptr: stored
};

// A settings file is written only where it will be trusted, by the folder's
// owner or root, never writable by others and readable by all whatever the
// umask; anywhere else the option refuses before it asks for the value.
TEST(SettingsProgram, StoresASecretOnlyWhereTheFileWillBeTrusted) {
    // The refusals differ in wording. Where no file is there yet, the message says that it would
    // not be trusted (zou); for the pupil's file it says that it is not (is). The second line of
    // each refusal gives the reason.
    for (const WritingCase& c : {
             WritingCase{"root in its folder, umask 0", 0, 0755, 0, 0, false, nullptr},
             WritingCase{"the teacher in a shared sticky folder, umask 077", test::kTeacher, 01777, test::kTeacher,
                         077, false, nullptr},
             WritingCase{"a pupil in a shared sticky folder", 0, 01777, test::kPupil, 022, false,
                         "zou niet te vertrouwen zijn.\nU bent gebruiker"},
             WritingCase{"the teacher in a folder everyone may write", test::kTeacher, 0777, test::kTeacher, 022, false,
                         "zou niet te vertrouwen zijn.\nNiet alleen de eigenaar mag in de map"},
             WritingCase{"root in a group-writable folder", 0, 0775, 0, 022, false,
                         "zou niet te vertrouwen zijn.\nNiet alleen de eigenaar mag in de map"},
             WritingCase{"the teacher over a pupil's file", test::kTeacher, 01777, test::kTeacher, 022, true,
                         "velmorante.ini is niet te vertrouwen.\nHet is van gebruiker"},
         }) {
        test::TestClassFolder klas;
        klas.runner.use_account(test::Account{c.account, c.account, {}, c.umask});
        test::set_folder(klas.path(), c.folder_owner, c.folder_mode);
        const std::string pupils = "printer = command:echo\n";
        if (c.pupils_file_there) test::lay_settings_file(klas.settings(), pupils, test::kPupil);
        // The entries are valid and match, so a refusal can come only from the folder, the account
        // or the file already there.
        test::RunResult r = klas.runner.run_program({"--set-teacher-code"}, "passer\nPASSER\n");
        struct stat st {};
        if (!c.refusal) {
            EXPECT_EQ(r.status, 0) << c.what << ": " << r.standard_error;
            ASSERT_EQ(::stat(klas.settings().c_str(), &st), 0) << c.what;
            // The mask drops the file type but keeps the setuid, setgid and sticky bits, so those
            // must be clear as well. A file created with 0644 under umask 077 would end as 0600,
            // unreadable for the pupils, so the mode may not be left to the umask.
            EXPECT_EQ(st.st_mode & 07777, 0644u) << c.what;
            EXPECT_EQ(st.st_uid, c.account) << c.what;
            EXPECT_TRUE(Settings::load(klas.settings()).is_teacher_code("PASSER")) << c.what;
            continue;
        }
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_TRUE(contains(r.standard_error, c.refusal)) << c.what << ": " << r.standard_error;
        EXPECT_TRUE(contains(r.standard_error, "Er is niets veranderd.")) << r.standard_error;
        EXPECT_FALSE(contains(r.standard_error, "Nieuwe leraarcode")) << c.what << ": asked before refusing";
        // A refusal leaves the folder as it was: the pupil's file keeps its text, and where there
        // was no file none is begun.
        if (c.pupils_file_there)
            EXPECT_EQ(test::read_file(klas.settings()), pupils) << c.what;
        else
            EXPECT_FALSE(std::filesystem::exists(klas.settings())) << c.what;
    }
}

}  // namespace
}  // namespace vm
