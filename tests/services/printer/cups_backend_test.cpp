// Printouts handed to CUPS, against a scheduler of the test's own: what
// arrives, and the printer's run-time errors for what goes wrong on the way.
#include "services/printer/cups_backend.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "services/printer/printer.h"
#include "support/cups_scheduler.h"
#include "support/error_code.h"
#include "support/scratch_folder.h"

namespace vm {
namespace {

using test::CupsQueue;
using test::CupsScheduler;

constexpr auto kText = PrinterSetting::Format::Text;
constexpr auto kPdf = PrinterSetting::Format::Pdf;

PrinterSetting cups(const std::string& queue, PrinterSetting::Format format = kPdf) {
    return {PrinterSetting::Kind::Cups, queue, format};
}

constexpr const char* kA4 = "iso_a4_210x297mm";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The detail of the run-time error `body` raises, after its code.
template <class Body>
std::string failure_of(Body&& body) {
    try {
        body();
    } catch (const BasicError& error) {
        return std::to_string(error.code()) + " " + error.detail();
    }
    return "no error";
}

void print_one(const std::string& destination) {
    CupsBackend backend(destination, kPdf);
    backend.finish({"     Cijfer:  10 \r\n", {PrintoutKind::Results, "JANSEN"}});
}

// lp's own choice of destination: LPDEST (or PRINTER) before the user's
// lpoptions -d, and that before the scheduler's default.
TEST(CupsBackend, TheDefaultDestinationIsTheOneLpdestOrLpoptionsChoosesBeforeTheSchedulers) {
    CupsScheduler scheduler({{"lokaal12"}, {"klas"}, {"bieb"}});
    if (!scheduler.available()) GTEST_SKIP() << scheduler.reason();
    scheduler.make_default("lokaal12");
    print_one("");
    scheduler.lpoptions("-d klas");
    print_one("");
    ::setenv("LPDEST", "bieb", 1);
    print_one("");
    ::unsetenv("LPDEST");
    ::setenv("PRINTER", "bieb", 1);
    print_one("");
    ::unsetenv("PRINTER");
    for (auto [queue, count] : {std::pair{"lokaal12", 1u}, {"klas", 1u}, {"bieb", 2u}}) {
        std::vector<test::CupsJob> jobs = scheduler.finished_jobs(queue);
        ASSERT_EQ(jobs.size(), count) << queue;
        for (const test::CupsJob& job : jobs) EXPECT_EQ(job.media, kA4) << queue;
    }
}

// An instance lpoptions defines brings its options; the queue alone has
// none of them; an instance it does not define is refused by name.
TEST(CupsBackend, AnInstanceGivesItsJobsItsOptionsAndEveryJobIsOnA4) {
    CupsScheduler scheduler({{"klas"}});
    if (!scheduler.available()) GTEST_SKIP() << scheduler.reason();
    scheduler.lpoptions("-p klas/duplex -o sides=two-sided-long-edge -o media=na_letter_8.5x11in");
    print_one("klas/duplex");
    print_one("klas");
    std::string misspelt = failure_of([] { print_one("klas/dupelx"); });
    EXPECT_TRUE(contains(misspelt, "24 ")) << misspelt;
    EXPECT_TRUE(contains(misspelt, "cups:klas/dupelx")) << misspelt;
    std::vector<test::CupsJob> jobs = scheduler.finished_jobs("klas");
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].sides, "two-sided-long-edge");
    EXPECT_EQ(jobs[1].sides, "") << "the queue without the instance";
    for (const test::CupsJob& job : jobs) EXPECT_EQ(job.media, kA4) << "the printout is laid out on A4";
}

TEST(CupsBackend, TheTextGoesAsOnePlainTextJobWithoutItsClosingFormFeedTitledInUtf8) {
    CupsScheduler scheduler({{"klas"}});
    // GTEST_SKIP leaves the whole test, so a machine without a usable scheduler reports a skip and
    // not a failure.
    if (!scheduler.available()) GTEST_SKIP() << scheduler.reason();
    OperationGate gate;
    Printer printer{gate, cups("klas", kText)};
    printer.label_job(PrintoutKind::Results, "M\x9ALLER");  // Ü in code page 437
    printer.print("     Naam leerling: M\x9ALLER");
    printer.print(kFormFeed);
    printer.end_job();
    std::vector<test::CupsJob> jobs = scheduler.finished_jobs("klas");
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "velmorante resultaten M\xC3\x9CLLER");
    EXPECT_EQ(jobs[0].format, "text/plain");
    // The document keeps the code page 437 byte 9A, while the title has the same letter as the
    // UTF-8 pair C3 9C. The line end was added by print(); the form feed printed after it is gone.
    EXPECT_EQ(jobs[0].document, "     Naam leerling: M\x9ALLER\r\n");
}

// A name from a hand-made index reaches the queue without its control
// characters, in the text and in the job's title alike.
TEST(CupsBackend, AJobCarriesNoControlCharacterOfANameInItsTextOrTitle) {
    CupsScheduler scheduler({{"klas"}});
    if (!scheduler.available()) GTEST_SKIP() << scheduler.reason();
    OperationGate gate;
    Printer printer{gate, cups("klas", kText)};
    const std::string name("BOS\x1B[2J\a\0\r\n\f", 12);
    printer.label_job(PrintoutKind::Results, name);
    printer.print("     Naam leerling: " + name);
    printer.end_job();
    std::vector<test::CupsJob> jobs = scheduler.finished_jobs("klas");
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].document, "     Naam leerling: BOS?[2J?????\r\n");
    EXPECT_EQ(jobs[0].title, "velmorante resultaten BOS?[2J?????");
}

// Each failure is one the error recovery reports and retries; none leaves a
// job behind in the queue.
TEST(CupsBackend, AQueueThatIsNotThereRefusesOrHasNoPaperRaisesThePrintersErrors) {
    struct Case {
        const char* what;
        std::vector<CupsQueue> queues;
        std::string queue;  // empty: the default destination
        std::function<void(const CupsScheduler&)> prepare;
        int code;
        std::vector<std::string> detail;  // what the message says
    };
    auto refuse = [](const CupsScheduler& s) { s.refuse_jobs("klas"); };
    for (const Case& c : {
             Case{"no such queue", {}, "klas", nullptr, kDeviceTimeout,
                  {"Printer cups:klas: CUPS answers: ", "not"}},
             Case{"no default destination", {{"klas"}}, "", nullptr, kDeviceTimeout,
                  {"Printer the default CUPS destination: CUPS answers: "}},
             Case{"a queue that refuses jobs", {{"klas"}}, "klas", refuse, kDeviceFault,
                  {"Printer cups:klas: CUPS answers: ", "accept"}},
             Case{"a printer out of paper", {{"klas", "media-empty-error"}}, "klas", nullptr, kOutOfPaper,
                  {"Printer cups:klas: CUPS reports no paper."}},
         }) {
        CupsScheduler scheduler(c.queues);
        if (!scheduler.available()) GTEST_SKIP() << scheduler.reason();
        if (c.prepare) c.prepare(scheduler);
        CupsBackend backend(c.queue, kPdf);
        auto start = std::chrono::steady_clock::now();
        std::string failure = failure_of([&] { backend.finish({"     Cijfer:  10 \r\n", {}}); });
        EXPECT_LT(std::chrono::steady_clock::now() - start, kCupsPatience) << c.what << ": it answered, so no wait";
        EXPECT_EQ(failure.substr(0, 3), std::to_string(c.code) + " ") << c.what;
        for (const std::string& part : c.detail) EXPECT_TRUE(contains(failure, part)) << c.what << ": " << failure;
        if (!c.queues.empty()) {
            EXPECT_TRUE(scheduler.finished_jobs("klas").empty()) << c.what;
        }
    }
}

// A socket that takes connections into its backlog and never answers: a
// scheduler that hangs. Nothing listens at the other path.
TEST(CupsBackend, NoSchedulerOrOneThatNeverAnswersIsAPrinterThatIsNotThereWithinThePatience) {
    test::ScratchFolder folder;
    test::SilentScheduler scheduler((folder / "silent.sock").string());
    const std::string& silent = scheduler.path();

    constexpr auto patience = std::chrono::seconds(1);
    for (const std::string& server : {(folder / "none.sock").string(), silent}) {
        cupsSetServer(server.c_str());
        CupsBackend backend("klas", kPdf, patience);
        auto start = std::chrono::steady_clock::now();
        std::string failure = failure_of([&] { backend.finish({"x\r\n", {}}); });
        EXPECT_EQ(failure, "24 CUPS (" + server + ") does not answer.") << server;
        EXPECT_LT(std::chrono::steady_clock::now() - start, patience + std::chrono::seconds(5)) << server;
    }
    cupsSetServer(nullptr);
    EXPECT_TRUE(scheduler.was_asked());
}

TEST(CupsBackend, OnlyAnEmptyOrMissingTrayIsOutOfPaper) {
    struct Case {
        const char* reasons;
        bool no_paper;
    };
    // The reasons form a comma-separated list, and one match anywhere in it is enough. media-empty
    // counts bare or with -error, and media-needed with -warning or -error, but the suffix -report
    // makes media-empty a mere notice.
    for (const Case& c : {
             Case{"media-empty-error", true},
             Case{"media-empty", true},
             Case{"paused,media-needed-warning", true},
             Case{"media-needed-error,toner-low-report", true},
             Case{"media-empty-report", false},
             Case{"media-low-warning", false},
             Case{"media-jam-error", false},
             Case{"none", false},
             Case{"", false},
         })
        EXPECT_EQ(reports_no_paper(c.reasons), c.no_paper) << c.reasons;
}

}  // namespace
}  // namespace vm
