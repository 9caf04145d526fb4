#pragma once
// Printer jobs handed, each when it is complete, to CUPS, the school's
// print queue, through libcups' destinations as lp uses them: a destination
// named "NAME" or "NAME/INSTANCE", or the user's default (LPDEST, PRINTER,
// lpoptions -d, else the scheduler's), each with its lpoptions options
// (sides, copies ...) and on A4 paper (media=iso_a4_210x297mm); as a PDF or
// as the printed text (see job_document.h), titled "velmorante" and the
// printout's title. The scheduler is the one the standard CUPS client
// settings name (CUPS_SERVER, client.conf).
//
// Every wait is bounded in real time. All requests go over one connection:
// its opening is given the time left (httpConnect2's msec), and each answer
// is waited for through httpSetTimeout's callback, which gives up once the
// patience has run out. A named queue is asked for on that connection
// before cupsGetNamedDest, so that libcups never looks for a queue the
// scheduler does not know on the network; a job made but not completed is
// cancelled within two more seconds.
#include <chrono>
#include <string>
#include <string_view>

#include "services/printer/printer_backend.h"
#include "services/printer/printer_setting.h"
#include "services/printer/printout_label.h"

namespace vm {

inline constexpr std::chrono::milliseconds kCupsPatience = std::chrono::seconds(20);

class CupsBackend : public PrinterBackend {
public:
    // An empty destination is the user's default; "NAME/INSTANCE" an instance.
    CupsBackend(std::string queue, PrinterSetting::Format format, std::chrono::milliseconds patience = kCupsPatience)
        : queue_(std::move(queue)), format_(format), patience_(patience) {}

    void send(std::string_view) override {}  // kept by the printer until the job is complete
    // A scheduler that cannot be reached or does not answer in time, a
    // queue it does not know and an instance lpoptions does not define raise
    // 24; a queue that says its printer has no paper raises 27 before
    // anything is sent; a job the queue refuses raises 25. Each names the
    // destination and what CUPS answered. A job that failed is cancelled, so
    // a repeat delivers it once.
    void finish(const PrinterJob& job) override;

private:
    std::string queue_;
    PrinterSetting::Format format_;
    std::chrono::milliseconds patience_;
};

// "velmorante resultaten JANSEN": the title of the printout's job, in UTF-8.
std::string cups_job_title(const PrintoutLabel& label);

// Whether a queue's printer-state-reasons ("media-empty-error,paused") say
// that its printer has run out of paper.
bool reports_no_paper(std::string_view reasons);

}  // namespace vm
