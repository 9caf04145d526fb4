// The printouts as a school prints them, through the whole program: to a
// CUPS queue (here the test's own scheduler) as PDF jobs titled for the
// teacher, the error recovery's printer message while the queue is
// missing, and a print command whose own output stays off the terminal.
#include <gtest/gtest.h>

#include <cstring>

#include "results/class_folder.h"
#include "support/cups_scheduler.h"
#include "support/live_run.h"
#include "support/pdf_printout.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

constexpr const char* kNoPrinter = "Is de printer wel aangesloten of staat deze wel 'on line ?";
const std::string kPrintResults = kPrintTheResults + kCloseTheLessonAndStop;  // from the results menu

// The known lesson's class folder, printing as `printer` says.
void prepare(const Runner& runner, const std::string& settings) {
    runner.write_file("MEETGEGE.VES", reference_values_file(KnownLesson().reference));
    runner.write_file("velmorante.ini", settings);
}

// The job is the known lesson's results page, as one A4 PDF page.
void expect_results_pdf(const Runner& runner, const CupsJob& job) {
    EXPECT_EQ(job.title, "velmorante resultaten JANSEN");
    EXPECT_EQ(job.format, "application/pdf");
    runner.write_file("received.pdf", job.document);
    PdfPrintout pdf = read_pdf_printout(runner.folder() / "received.pdf");
    EXPECT_EQ(pdf.pages, 1) << "no blank sheet after the closing form feed";
    EXPECT_EQ(pdf.text, job_pages(page_of_the_known_lesson()));
}

TEST(SchoolPrintQueue, TheResultsPrintoutArrivesAsOnePdfJobTitledWithThePrintout) {
    for (const char* setting : {"cups:klas", "cups"}) {
        CupsScheduler scheduler({{"lokaal12"}, {"klas"}});
        if (!scheduler.available()) GTEST_SKIP() << scheduler.reason();
        if (std::string(setting) == "cups") scheduler.make_default("klas");
        Runner runner;
        prepare(runner, std::string("printer = ") + setting + "\n");
        RunResult r = runner.run(known_lesson_keys() + kPrintResults);
        ASSERT_EQ(r.status, 0) << r.standard_error;
        std::vector<CupsJob> jobs = scheduler.finished_jobs("klas");
        ASSERT_EQ(jobs.size(), 1u) << setting;
        expect_results_pdf(runner, jobs[0]);
        EXPECT_TRUE(scheduler.finished_jobs("lokaal12").empty()) << setting;
        EXPECT_FALSE(std::filesystem::exists(runner.spool_folder())) << "CUPS spools nothing in the class folder";
    }
}

// The administrator adds the queue while the error recovery waits: the
// space bar prints the results once.
TEST(SchoolPrintQueue, AMissingQueueGivesThePrinterMessageAndARetryAfterItIsAddedPrintsOnce) {
    CupsScheduler scheduler;
    if (!scheduler.available()) GTEST_SKIP() << scheduler.reason();
    Runner runner;
    prepare(runner, "printer = cups:klas\n");
    LiveRun live(runner);
    live.type(known_lesson_keys() + "3");
    const int message_length = static_cast<int>(std::strlen(kNoPrinter));
    EXPECT_EQ(live.snap("fault").text_at(3, 1, message_length), kNoPrinter);
    scheduler.add_queue("klas");
    live.type(" ");
    EXPECT_NE(live.snap("retried").text_at(3, 1, message_length), kNoPrinter) << "the retry printed";
    live.type(" " + kCloseTheLessonAndStop);  // back from the printing to the menu
    ASSERT_EQ(live.finish().status, 0);
    std::vector<CupsJob> jobs = scheduler.finished_jobs("klas");
    ASSERT_EQ(jobs.size(), 1u);
    expect_results_pdf(runner, jobs[0]);
}

// lp says "request id is ..." on its standard output for every job.
TEST(SchoolPrintQueue, ACommandsOwnOutputNeverReachesTheTerminalAndItsTextEndsWithoutAFormFeed) {
    Runner runner;
    std::string received = (runner.folder() / "received").string();
    prepare(runner, "printer = command:echo request id is klas-1; cat > " + shell_quote(received) +
                        "\nprinter_format = text\n");
    RunResult r = runner.run(known_lesson_keys() + kPrintResults);
    ASSERT_EQ(r.status, 0) << r.standard_error;
    EXPECT_EQ(r.standard_output.find("request id"), std::string::npos) << r.standard_output;
    std::string page = page_of_the_known_lesson();
    ASSERT_EQ(page.substr(page.size() - 3), "\f\r\n");
    EXPECT_EQ(read_file(received), page.substr(0, page.size() - 3));
}

}  // namespace
}  // namespace vm::test
