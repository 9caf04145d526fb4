// A class larger than a page: the marks and the pupil table go on over
// more pages, every pupil on exactly one of each, and a summary with more
// files left out than its page holds says how many more there are.
#include <gtest/gtest.h>

#include <regex>

#include "results/class_folder.h"
#include "support/pdf_printout.h"
#include "support/scratch_folder.h"

namespace vm::test {
namespace {

constexpr int kPupils = 70;
constexpr int kCutShort = 30;

int occurrences(const std::string& text, const std::string& word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

TEST(LargeClass, GoesOnOverMorePagesWithEveryPupilOnceAndSaysWhatItLeftOut) {
    ScratchFolder folder;
    folder.write("MEETGEGE.VES", reference_values_file(KnownLesson().reference));
    std::vector<std::string> names;
    for (int k = 0; k < kPupils; ++k) {
        std::string name = "PUPIL" + std::string(1, static_cast<char>('A' + k / 26)) +
                           std::string(1, static_cast<char>('A' + k % 26));
        names.push_back(name);
        folder.write(name + ".GEG", pupil_results_file(name, KnownLesson().measured));
    }
    for (int k = 0; k < kCutShort; ++k) folder.write("CUT" + std::to_string(k) + ".GEG", "CUT\r\n 12.50\r\n");
    Runner runner;
    RunResult r = runner.run_program({"--class-overview", folder.path().string()});
    ASSERT_EQ(r.status, 0) << r.standard_error;
    EXPECT_EQ(occurrences(r.standard_output, "houdt te vroeg op"), kCutShort) << "the message names them all";
    std::vector<std::filesystem::path> pdfs = pdf_files(folder / "overzicht");
    ASSERT_EQ(pdfs.size(), 1u);
    // The summary, marks on three pages (30 a page), the deviations, the
    // pupils on two pages, the measures.
    ASSERT_EQ(read_pdf_printout(pdfs[0]).pages, 8);
    std::string summary = pdf_page_text(pdfs[0], 1);
    std::smatch more;
    ASSERT_TRUE(std::regex_search(summary, more, std::regex(R"(En nog (\d+) bestanden)"))) << summary;
    EXPECT_EQ(occurrences(summary, "houdt te vroeg op") + std::stoi(more[1].str()), kCutShort);
    std::string marks, pupils;
    for (int page : {2, 3, 4}) marks += pdf_page_text(pdfs[0], page);
    for (int page : {6, 7}) pupils += pdf_page_text(pdfs[0], page);
    EXPECT_EQ(occurrences(marks, "Cijfers van de klas (vervolg)"), 2);
    EXPECT_EQ(occurrences(pdf_page_text(pdfs[0], 4), "Hoeveel leerlingen per cijfer"), 1);
    EXPECT_EQ(occurrences(pupils, "Leerlingen (vervolg)"), 1);
    for (const std::string& name : names) {
        EXPECT_EQ(occurrences(marks, name), 1) << name;
        EXPECT_EQ(occurrences(pupils, name), 1) << name;
    }
}

}  // namespace
}  // namespace vm::test
