// The printouts as a school prints them, through the whole program: to a
// CUPS queue (here the test's own scheduler) as PDF jobs titled for the
// teacher, the error recovery's printer message while the queue is
// missing, and a print command whose own output stays off the terminal.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstring>

#include "results/class_folder.h"
#include "support/cups_scheduler.h"
#include "support/live_run.h"
#include "support/pdf_printout.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

constexpr const char* kNoPrinter = "Is de printer wel aangesloten of staat deze wel 'on line ?";
constexpr const char* kA4 = "iso_a4_210x297mm";

// The bottom rows, where the message says what failed, joined.
std::string bottom_rows(const Snapshot& snap) {
    std::string text = snap.rows[23] + snap.rows[24];
    size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}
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
    EXPECT_EQ(job.media, kA4);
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
    live.type(known_lesson_keys() + expect(kOnTheResultsMenu) + "3");
    const int message_length = static_cast<int>(std::strlen(kNoPrinter));
    Snapshot fault = live.snap("fault");
    EXPECT_EQ(fault.text_at(3, 1, message_length), kNoPrinter);
    EXPECT_EQ(bottom_rows(fault).rfind("Printer cups:klas: CUPS antwoordt: ", 0), 0u) << bottom_rows(fault);
    scheduler.add_queue("klas");
    live.type(" ");
    EXPECT_NE(live.snap("retried").text_at(3, 1, message_length), kNoPrinter) << "the retry printed";
    live.type(" " + kCloseTheLessonAndStop);  // back from the printing to the menu
    ASSERT_EQ(live.finish().status, 0);
    std::vector<CupsJob> jobs = scheduler.finished_jobs("klas");
    ASSERT_EQ(jobs.size(), 1u);
    expect_results_pdf(runner, jobs[0]);
}

// A typo in the queue's name is told apart from a printer that is off: the
// message names the queue and CUPS's answer, and Escape gives the printout
// up for the results menu.
TEST(SchoolPrintQueue, AMisspeltQueueIsNamedAndEscapeGoesBackToTheResultsMenuWithNothingPrinted) {
    CupsScheduler scheduler({{"klas"}});
    if (!scheduler.available()) GTEST_SKIP() << scheduler.reason();
    Runner runner;
    prepare(runner, "printer = cups:kals\n");
    LiveRun live(runner);
    live.type(known_lesson_keys() + expect(kOnTheResultsMenu) + "3");
    Snapshot fault = live.snap("fault");
    EXPECT_EQ(fault.text_at(3, 1, static_cast<int>(std::strlen(kNoPrinter))), kNoPrinter);
    std::string named = bottom_rows(fault);
    EXPECT_EQ(named.rfind("Printer cups:kals: CUPS antwoordt: ", 0), 0u) << named;
    EXPECT_GT(named.size(), std::strlen("Printer cups:kals: CUPS antwoordt: ")) << "with the answer";
    live.type(expect("Esc: deze afdruk opgeven") + "<esc>");
    EXPECT_EQ(live.snap("menu").text_at(4, 14, 42), "menu voor bekijken van de gemeten waarden.");
    live.type(kCloseTheLessonAndStop);
    ASSERT_EQ(live.finish().status, 0);
    EXPECT_TRUE(scheduler.finished_jobs("klas").empty());
}

// A scheduler that takes the connection and never answers (its socket's
// backlog) is a printer that is not there once the patience has run out.
TEST(SchoolPrintQueue, ASchedulerThatNeverAnswersGivesThePrinterMessageWithinThePatience) {
    Runner runner;
    SilentScheduler scheduler((runner.folder() / "silent.sock").string());
    const std::string& silent = scheduler.path();
    prepare(runner, "printer = cups:klas\n");
    runner.use_environment({"CUPS_SERVER=" + silent});
    LiveRun live(runner);
    live.type(known_lesson_keys());
    live.snap("menu");
    auto start = std::chrono::steady_clock::now();
    live.type("3");
    Snapshot fault = live.snap("fault");
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(fault.text_at(3, 1, static_cast<int>(std::strlen(kNoPrinter))), kNoPrinter);
    EXPECT_EQ(bottom_rows(fault), "CUPS (" + silent + ") antwoordt niet.");
    EXPECT_LT(waited, std::chrono::seconds(20) + std::chrono::seconds(10)) << "the patience and a busy machine's slack";
    live.type("<esc>" + expect(kOnTheResultsMenu) + kCloseTheLessonAndStop);
    EXPECT_EQ(live.finish().status, 0);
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
