// Names from a hand-made index or results file that hold control
// characters (ESC, BEL, NUL, CR LF, form feed) reach neither the printed
// text nor its PDF as control bytes: each is printed as "?", so no line or
// page is forged and no printer mode set.
#include <gtest/gtest.h>

#include "results/class_folder.h"
#include "support/pdf_printout.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

// A name with every control character of a forged record: the escape
// sequence that clears a terminal, the bell, NUL, a line end and a page end.
const std::string kForgedName("A\x1B[2J\aL\0C\r\nR\fF", 14);
const std::string kShownName = "A?[2J?L?C??R?F";

// The bytes of a job that are control characters but the printer's own line
// ends and a form feed on a line of its own.
std::string stray_controls(const std::string& job) {
    std::string stray;
    for (size_t n = 0; n < job.size(); ++n) {
        unsigned char c = static_cast<unsigned char>(job[n]);
        bool line_end = job.compare(n, 2, "\r\n") == 0 || (c == '\n' && n > 0 && job[n - 1] == '\r');
        bool page_end = c == '\f' && (n == 0 || job[n - 1] == '\n') && job.compare(n + 1, 2, "\r\n") == 0;
        if ((c < 0x20 || c == 0x7F) && !line_end && !page_end) stray += std::to_string(c) + " at " + std::to_string(n) + "; ";
    }
    return stray;
}

// The PDF made of the run's one job: its text as a viewer gives it.
std::string pdf_text(const Runner& runner) {
    std::vector<std::filesystem::path> pdfs = pdf_files(runner.spool_folder());
    if (pdfs.size() != 1) return "(" + std::to_string(pdfs.size()) + " PDFs)";
    return pdf_page_text(pdfs[0], 1);
}

std::string controls_in(const std::string& text) {
    std::string found;
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\n' && c != '\f') || c == 0x7F) found += std::to_string(c) + " ";
    return found;
}

class PrintedControlCharacters : public testing::Test {
protected:
    PrintedControlCharacters() { runner.write_file("MEETGEGE.VES", reference_values_file(lesson.reference)); }

    KnownLesson lesson;
    Runner runner;
};

TEST_F(PrintedControlCharacters, ANameInTheIndexIsPrintedWithQuestionMarksOnTheListAndItsPdf) {
    std::string index = pupil_record("AARTS", "7.5", ".12333", " .25") + pupil_record(kForgedName, " 10", " 0", " 0");
    runner.write_file("DATASORT.ASC", index);
    RunResult r = runner.run(kToTeacherMenu + expect("2. Alfabetische lijst") + "2" + kLeaveTeacherMenu);
    ASSERT_EQ(r.status, 0) << r.standard_error;
    std::vector<std::string> jobs = printer_jobs(runner);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(stray_controls(jobs[0]), "");
    EXPECT_NE(jobs[0].find("Naam : AARTS           gem. fout : .12333 maxfout :  .25   cijfer : 7.5\r\n"
                           "Naam : " + kShownName + "  gem. fout :  0     maxfout :  0     cijfer :  10\r\n"),
              std::string::npos)
        << jobs[0];
    std::string text = pdf_text(runner);
    EXPECT_EQ(controls_in(text), "") << text;
    EXPECT_NE(text.find("Naam : " + kShownName + " "), std::string::npos) << text;
}

// A results file's first line ends at CR LF, so its name can hold the others.
TEST_F(PrintedControlCharacters, ANameInAResultsFileIsPrintedWithQuestionMarksOnTheResultsAndTheirPdf) {
    const std::string name("JAN\x1B[0m\aS\0E\fN", 13);
    runner.write_file("JANSEN.geg", pupil_results_file(name, lesson.measured));
    RunResult r = runner.run(kToTeacherMenu + "3" + expect("Typ de naam van de leerling.") + "jansen<enter><snap view>" +
                             expect("3. Printen leerlinglijst.") + "3" + expect("Spatie = terug naar menu.") + " " +
                             expect("5. S T O P P E N.") + "5" + kLeaveTeacherMenu);
    ASSERT_EQ(r.status, 0) << r.standard_error;
    EXPECT_EQ(runner.snapshot("view").text_at(14, 5, 15), "Maak uw keuze !") << "the pupil was found";
    std::vector<std::string> jobs = printer_jobs(runner);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(stray_controls(jobs[0]), "");
    EXPECT_NE(jobs[0].find("     Naam leerling: JAN?[0m?S?E?N\r\n"), std::string::npos) << jobs[0];
    std::string text = pdf_text(runner);
    EXPECT_EQ(controls_in(text), "") << text;
    EXPECT_NE(text.find("Naam leerling: JAN?[0m?S?E?N"), std::string::npos) << text;
}

}  // namespace
}  // namespace vm::test
