// The printouts as a teacher gets them today: each also as a PDF in the
// class folder's printer folder, named for what it is, holding the printed
// text page for page.
#include <gtest/gtest.h>

#include <regex>

#include "results/class_folder.h"
#include "support/pdf_printout.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

// Each test runs the program once, then compares the text job in the spool folder with the one PDF
// made beside it.
class PrintoutPdf : public testing::Test {
protected:
    PrintoutPdf() { runner.write_file("MEETGEGE.VES", reference_values_file(KnownLesson().reference)); }
    void run(const std::string& keys) {
        RunResult r = runner.run(keys);
        ASSERT_EQ(r.status, 0) << r.standard_error;
    }
    // The run's only PDF, whose name must be the minute followed by `kind`.
    std::filesystem::path only_pdf(const std::string& kind) const {
        std::vector<std::filesystem::path> pdfs = pdf_files(runner.spool_folder());
        // Throws because gtest's ASSERT macros only work in functions that return void.
        if (pdfs.size() != 1) throw std::runtime_error(std::to_string(pdfs.size()) + " PDFs");
        std::string name = pdfs[0].filename().string();
        // `kind` goes into the pattern unescaped, so it must hold no regex signs; letters and
        // underscores match themselves.
        EXPECT_TRUE(std::regex_match(name, std::regex(R"(\d{4}-\d\d-\d\d_\d\d-\d\d_)" + kind + R"(\.pdf)"))) << name;
        return pdfs[0];
    }

    Runner runner;
};

TEST_F(PrintoutPdf, TheResultsPrintoutIsOneA4PageWithThePrintedText) {
    run(known_lesson_keys() + kPrintTheResults + kCloseTheLessonAndStop);
    std::vector<std::string> jobs = printer_jobs(runner);
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_EQ(jobs[0], page_of_the_known_lesson()) << "the text file keeps every byte";
    PdfPrintout pdf = read_pdf_printout(only_pdf("resultaten_JANSEN"));
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_EQ(pdf.page_size, "595.276 x 841.89 pts (A4)");
    // Compared page by page and line by line, so a line moved to another page fails even when the
    // whole text agrees.
    EXPECT_EQ(pdf.text, job_pages(jobs[0]));
    ASSERT_EQ(pdf.text.size(), 1u);
    EXPECT_EQ(pdf.text[0].size(), 43u) << "the page up to its class line";
}

TEST_F(PrintoutPdf, APupilListLongerThanASheetGoesOnOnASecondPage) {
    std::string index;
    // 70 records are ten more than the first sheet takes, so PUPIL61 to PUPIL70 must land on the
    // second.
    for (int n = 1; n <= 70; ++n) index += pupil_record("PUPIL" + std::to_string(n), " 10", " 0", " 0");
    runner.write_file("DATASORT.ASC", index);
    run(std::string(kToTeacherMenu) + "2" + kLeaveTeacherMenu);
    std::vector<std::string> jobs = printer_jobs(runner);
    ASSERT_EQ(jobs.size(), 1u);
    PdfPrintout pdf = read_pdf_printout(only_pdf("leerlingenlijst"));
    EXPECT_EQ(pdf.pages, 2);
    ASSERT_EQ(pdf.text.size(), 2u);
    // 4 heading lines + 60 pupils = 64.
    EXPECT_EQ(pdf.text[0].size(), 64u) << "the heading and 60 pupils fill the first sheet";
    EXPECT_EQ(pdf.text[1].front().substr(0, 14), "Naam : PUPIL61");
    PageLines both = pdf.text[0];
    both.insert(both.end(), pdf.text[1].begin(), pdf.text[1].end());
    // The text job has no page end where the PDF starts its second sheet, so job_pages gives a
    // single page. The two PDF pages are joined to match it, which also shows that no line is lost
    // or repeated at the break.
    EXPECT_EQ(std::vector<PageLines>{both}, job_pages(jobs[0]));
}

TEST_F(PrintoutPdf, APupilsNameWithSignsIsPrintedAsItIsAndNamesTheFileSafely) {
    runner.write_file("DE_[WIT].geg", pupil_results_file("DE_[WIT]", KnownLesson().measured));
    // The name is typed in small letters and still finds DE_[WIT].geg; 3 prints, the space returns
    // to the sub-menu and 5 leaves it.
    run(kToTeacherMenu + kViewPupil + "de_[wit]<enter>3 5" + kLeaveTeacherMenu);
    std::vector<std::string> jobs = printer_jobs(runner);
    ASSERT_EQ(jobs.size(), 1u);
    // Only the file name is altered: each bracket becomes an underscore and the underscore already
    // there stays, so DE_[WIT] gives DE__WIT_.
    PdfPrintout pdf = read_pdf_printout(only_pdf("resultaten_DE__WIT_"));
    EXPECT_EQ(pdf.text, job_pages(jobs[0]));
    ASSERT_EQ(pdf.text.size(), 1u);
    // Index 40 is the page's 41st line, where the name keeps its brackets.
    EXPECT_EQ(pdf.text[0].at(40), "     Naam leerling: DE_[WIT]");
}

}  // namespace
}  // namespace vm::test
