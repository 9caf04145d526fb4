// velmorante --stats FILE: the window's record of what it does, for the
// benchmarks; an option of the window alone.
#include <gtest/gtest.h>

#include "support/runner.h"

namespace vm::test {
namespace {

TEST(StatsOption, TakesAFileAndGoesWithNoOtherOption) {
    Runner runner;
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--stats"}, {"--stats", "s.txt", "--headless"}, {"--headless", "--stats", "s.txt"},
          {"--stats", "s.txt", "--set-teacher-code"}, {"--stats", "s.txt", "--new-class", "klas"}}) {
        RunResult r = runner.run_program(options);
        EXPECT_EQ(r.status, 2) << options.size() << ": " << r.standard_error;
        EXPECT_NE(r.standard_error.find("--stats"), std::string::npos) << r.standard_error;
    }
    EXPECT_FALSE(std::filesystem::exists(runner.folder() / "s.txt"));
}

TEST(StatsOption, AFileThatCannotBeWrittenEndsTheProgramBeforeItStarts) {
    Runner runner;
    RunResult r = runner.run_program({"--stats", "no/such/folder/s.txt"}, " ");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.standard_error.find("no/such/folder/s.txt"), std::string::npos) << r.standard_error;
}

TEST(StatsOption, IsListedInTheHelp) {
    Runner runner;
    runner.use_environment({"LANGUAGE=en"});  // the help's source text names it so
    RunResult r = runner.run_program({"--help"});
    EXPECT_NE(r.standard_output.find("--stats FILE"), std::string::npos);
}

}  // namespace
}  // namespace vm::test
