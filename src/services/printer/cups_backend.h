#pragma once
// Printer jobs handed, each when it is complete, to CUPS, the school's
// print queue: one Print-Job request through libcups to a named queue or to
// CUPS's default destination, as a PDF or as the printed text (see
// job_document.h), titled "velmorante" and the printout's title. The
// scheduler is the one the standard CUPS client settings name (CUPS_SERVER,
// client.conf); every wait on it, from the connection to the answer, ends
// within the patience given.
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
    // An empty queue is CUPS's default destination.
    CupsBackend(std::string queue, PrinterSetting::Format format, std::chrono::milliseconds patience = kCupsPatience)
        : queue_(std::move(queue)), format_(format), patience_(patience) {}

    void send(std::string_view) override {}  // kept by the printer until the job is complete
    // A scheduler that cannot be reached or does not answer in time, and a
    // queue it does not know, raise 24; a queue that says its printer has
    // no paper raises 27 before anything is sent; a job the queue refuses
    // raises 25. The job is one request, so a job that failed was not taken
    // and a repeat delivers it once.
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
