// The command line of the class overview: DIR is optional, --open goes with
// it, and it runs on its own.
#include <gtest/gtest.h>

#include "results/class_folder.h"

namespace vm::test {
namespace {

struct OptionCase {
    std::vector<std::string> options;
    int status;
    std::string said;  // the start of standard error's first line
};

void PrintTo(const OptionCase& c, std::ostream* os) {
    for (const std::string& option : c.options) *os << option << " ";
}

class ClassOverviewOption : public testing::TestWithParam<OptionCase> {};

TEST_P(ClassOverviewOption, IsUnderstoodOrRefusedWithAReason) {
    Runner runner;
    runner.use_environment({"LANGUAGE=en"});  // the messages' source texts
    runner.write_file("MEETGEGE.VES", reference_values_file(KnownLesson().reference));
    runner.write_file("JANSEN.GEG", pupil_results_file("JANSEN", KnownLesson().measured));
    RunResult r = runner.run_program(GetParam().options);
    EXPECT_EQ(r.status, GetParam().status) << r.standard_error;
    EXPECT_EQ(r.standard_error.substr(0, GetParam().said.size()), GetParam().said);
    EXPECT_EQ(std::filesystem::exists(runner.folder() / "overzicht"), GetParam().status == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassOverviewOption,
    testing::Values(OptionCase{{"--class-overview"}, 0, ""},  // the current folder
                    OptionCase{{"--class-overview", "."}, 0, ""},
                    OptionCase{{"--open"}, 2, "velmorante: --open goes with --class-overview"},
                    OptionCase{{"--class-overview", "--headless"}, 2, "velmorante: --class-overview runs on its own"},
                    OptionCase{{"--class-overview", "--new-class", "x"}, 2,
                               "velmorante: --class-overview runs on its own"},
                    OptionCase{{"--menu-start", "--class-overview", "x"}, 2,
                               "velmorante: --menu-start chooses the class folder of --class-overview: give no DIR"}));

}  // namespace
}  // namespace vm::test
