// The headless runner's contract: how scripts are read, when the run ends.
#include <gtest/gtest.h>

#include <filesystem>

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

TEST(HeadlessRunner, AnUnknownOptionIsAClearErrorWithStatusTwo) {
    Runner runner;
    runner.use_environment({"LANGUAGE=en"});
    RunResult r = runner.run("4", {"--colour"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.standard_error.find("unknown option --colour"), std::string::npos);
}

}  // namespace
}  // namespace vm::test
