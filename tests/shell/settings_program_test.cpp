// The settings as the program meets them: a bad settings file stops it
// before anything is shown, and the set-secret options store a new value.
#include <gtest/gtest.h>

#include "services/settings.h"
#include "support/runner.h"

namespace vm {
namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SettingsProgram, ABadSettingsFileStopsTheProgramBeforeAnythingIsShown) {
    test::Runner runner;
    runner.write_file("velmorante.ini", "# klas 3B\nprinter = spool:printer\nteacher_code = KOLBA\n");
    test::RunResult r = runner.run("<snap start>\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.standard_error, "velmorante.ini, line 3: teacher_code is not a password hash"))
        << r.standard_error;
    EXPECT_FALSE(std::filesystem::exists(runner.snapshots() / "start.txt"));
}

TEST(SettingsProgram, SetsTheTeacherCodeFromStandardInput) {
    test::Runner runner;
    runner.write_file("velmorante.ini", "printer = spool:afdrukken\n");
    test::RunResult r = runner.run_program({"--set-teacher-code"}, "passer\nPASSER\n");
    ASSERT_EQ(r.status, 0) << r.standard_error;
    Settings settings = Settings::load(runner.folder() / "velmorante.ini");
    EXPECT_TRUE(settings.is_teacher_code("PASSER"));
    EXPECT_FALSE(settings.is_teacher_code("KOLBA"));
    EXPECT_TRUE(settings.is_teacher_access_name("VORK"));
    EXPECT_EQ(settings.printer().target, "afdrukken");
}

TEST(SettingsProgram, RefusesAValueTheLessonsCannotTypeOrTwoThatDiffer) {
    struct Case {
        const char* option;
        const char* input;
        const char* message;
    };
    for (Case c : {Case{"--set-teacher-code", "KOLBA1\nKOLBA1\n", "must be 1 to 10 letters"},
                   Case{"--set-teacher-code", "ABCDEFGHIJK\nABCDEFGHIJK\n", "must be 1 to 10 letters"},
                   Case{"--set-teacher-code", "PASSER\nPASSEN\n", "the two entries differ"},
                   Case{"--set-teacher-code", "PASSER\n", "no teacher code given"},
                   Case{"--set-teacher-access-name", "ABCDEFGHIJKLMNOP\nABCDEFGHIJKLMNOP\n", "must be 1 to 15"}}) {
        test::Runner runner;
        test::RunResult r = runner.run_program({c.option}, c.input);
        EXPECT_EQ(r.status, 1) << c.input;
        EXPECT_TRUE(contains(r.standard_error, c.message)) << r.standard_error;
        EXPECT_FALSE(std::filesystem::exists(runner.folder() / "velmorante.ini"));
    }
}

TEST(SettingsProgram, SetsAnAccessNameWithTheNameEntrysSigns) {
    test::Runner runner;
    ASSERT_EQ(runner.run_program({"--set-teacher-access-name"}, "de_[leraar]\nDE_[LERAAR]\n").status, 0);
    EXPECT_TRUE(Settings::load(runner.folder() / "velmorante.ini").is_teacher_access_name("DE_[LERAAR]"));
}

TEST(SettingsProgram, HelpListsTheOptions) {
    test::Runner runner;
    test::RunResult r = runner.run_program({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--headless", "--keys", "--set-teacher-code", "--set-teacher-access-name", "printer"})
        EXPECT_TRUE(contains(r.standard_output, option)) << option;
}

}  // namespace
}  // namespace vm
