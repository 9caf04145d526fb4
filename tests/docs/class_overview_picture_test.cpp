// The key scripts of docs/scripts/class-overview, from which `make docs`
// makes the README's picture of the overview's page of deviations: the
// teacher's typo in measure 19 is the one reference value to check, and the
// page shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "support/pdf_printout.h"
#include "support/runner.h"

namespace vm::test {
namespace {

const std::filesystem::path kScripts =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "docs/scripts/class-overview";

TEST(ClassOverviewPicture, ItsScriptsMakeAClassWhoseOverviewFlagsTheTeachersTypo) {
    Runner runner;
    runner.install_class_files();
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(kScripts)) scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());
    ASSERT_GE(scripts.size(), 6u);
    for (const std::filesystem::path& script : scripts) {
        RunResult r = runner.run(read_file(script));
        ASSERT_EQ(r.status, 0) << script << r.standard_error;
    }
    RunResult overview = runner.run_program({"--class-overview"});
    ASSERT_EQ(overview.status, 0) << overview.standard_error;
    EXPECT_NE(overview.standard_output.find("Klasoverzicht van 10 leerlingen"), std::string::npos)
        << overview.standard_output;
    EXPECT_NE(overview.standard_output.find("Referentiewaarde controleren: maat 19 is 34,50 mm"), std::string::npos)
        << overview.standard_output;
    EXPECT_EQ(std::count(overview.standard_output.begin(), overview.standard_output.end(), '\n'), 6)
        << "the folder, four files, one measure to check: " << overview.standard_output;
    std::vector<std::filesystem::path> pdfs = pdf_files(runner.folder() / "overzicht");
    ASSERT_EQ(pdfs.size(), 1u);
    std::string page = pdf_page_text(pdfs[0], 3);
    for (const char* text : {"Afwijkingen per maat", "Maat 19", "controleren", "klas 34,05"})
        EXPECT_NE(page.find(text), std::string::npos) << text << " on\n" << page;
}

}  // namespace
}  // namespace vm::test
