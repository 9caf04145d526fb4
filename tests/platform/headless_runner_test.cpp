// The headless runner's contract: how scripts are read, when the run ends.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/headless/key_script.h"
#include "support/live_run.h"
#include "support/runner.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

TEST(HeadlessRunner, AMalformedTokenStopsTheRunBeforeItStartsNamingLineAndColumn) {
    Runner runner;
    RunResult r = runner.run("12\nab<snap ok><bogus>4");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.standard_error.find("line 2, column 12"), std::string::npos) << r.standard_error;
    EXPECT_FALSE(std::filesystem::exists(runner.snapshots() / "ok.txt"));
}

TEST(HeadlessRunner, EndsWithAFinalSnapshotThirtyVirtualSecondsAfterTheScriptIsUsedUp) {
    Runner runner;
    RunResult r = runner.run("x<# nothing more to type>");
    EXPECT_EQ(r.status, 0) << r.standard_error;
    Snapshot s = runner.snapshot("final");
    EXPECT_EQ(s.text_at(10, 5, 15), "Maak Uw keuze !");
}

// A script read as it arrives (--keys -): the time its driver takes between
// pieces is no virtual time, so lesson 1's running chevron stands where the
// same script from a file leaves it, however long the driver looks.
TEST(HeadlessRunner, ADriversPausesBetweenPiecesCostNoVirtualTime) {
    const std::string into_the_tour = kStartLessonOne + "  " + expect("V A S T E - B E K.");
    Runner from_file;
    ASSERT_EQ(from_file.run(into_the_tour + "<snap a><snap b>").status, 0);
    Runner live;
    LiveRun run(live);
    run.type(into_the_tour);
    run.snap("a");
    // The driver looks at the screen for longer than four of the chevron's steps.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    run.snap("b");
    EXPECT_EQ(run.finish().status, 0);
    for (const char* name : {"a.png", "b.png"})
        EXPECT_EQ(read_file(live.snapshots() / name), read_file(from_file.snapshots() / name)) << name;
}

// Expectations of the screen that hold let the script go on.
TEST(HeadlessRunner, ExpectationsThatHoldLetTheScriptGoOn) {
    Runner runner;
    runner.install_class_files();
    RunResult r = runner.run("<expect Maak Uw keuze !><expect-not achternaam>3<expect Wat is jouw achternaam ?>"
                             "<snap name><esc>");
    EXPECT_EQ(r.status, 0) << r.standard_error;
    EXPECT_TRUE(std::filesystem::exists(runner.snapshots() / "name.txt"));
}

struct UnmetExpectation {
    const char* script;
    const char* message;  // the line on standard error
};

void PrintTo(const UnmetExpectation& c, std::ostream* os) { *os << c.script; }

class HeadlessRunnerUnmet : public testing::TestWithParam<UnmetExpectation> {};

// An expectation that does not hold ends the run at once with its own status,
// naming the script's line and the expectation, and showing the screen;
// nothing after it is carried out.
TEST_P(HeadlessRunnerUnmet, EndsTheRunAtOnceNamingTheLineAndShowingTheScreen) {
    Runner runner;
    RunResult r = runner.run_program({"--headless", "--keys", "-", "--snapshots", runner.snapshots().string()},
                                     GetParam().script);
    EXPECT_EQ(r.status, kExpectationFailedStatus);
    EXPECT_NE(r.standard_error.find(GetParam().message), std::string::npos) << r.standard_error;
    EXPECT_NE(r.standard_error.find("\n|          Disk No:1    DE VELMORANTE.\n"), std::string::npos)
        << "the screen's rows follow: " << r.standard_error;
    EXPECT_FALSE(std::filesystem::exists(runner.snapshots() / "after.txt"));
    EXPECT_FALSE(std::filesystem::exists(runner.snapshots() / "final.txt")) << "the run did not wait 30 s";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessRunnerUnmet,
    testing::Values(UnmetExpectation{"<# a menu >\n<expect 5. Stoppen>5<snap after>",
                                     "velmorante: key script, line 2: <expect 5. Stoppen> is not met; the screen shows:"},
                    UnmetExpectation{"<expect-not 4. Stoppen en terug naar dos.>4<snap after>",
                                     "line 1: <expect-not 4. Stoppen en terug naar dos.> is not met"}));

TEST(HeadlessRunner, AnUnknownOptionIsAClearErrorWithStatusTwo) {
    Runner runner;
    runner.use_environment({"LANGUAGE=en"});
    RunResult r = runner.run("4", {"--colour"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.standard_error.find("unknown option --colour"), std::string::npos);
}

}  // namespace
}  // namespace vm::test
