// The headless runner's contract: how scripts are read, when the run ends.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/live_run.h"
#include "support/runner.h"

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
    const std::string into_the_tour = "1  ";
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

TEST(HeadlessRunner, AnUnknownOptionIsAClearErrorWithStatusTwo) {
    Runner runner;
    runner.use_environment({"LANGUAGE=en"});
    RunResult r = runner.run("4", {"--colour"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.standard_error.find("unknown option --colour"), std::string::npos);
}

}  // namespace
}  // namespace vm::test
