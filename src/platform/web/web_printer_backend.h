#pragma once
// Printouts in the web page: each finished job opens as a printable page
// of the printed text (80 columns, the sheets as the printer lays them out)
// with the browser's print dialog, which reaches the school's printers and
// PDF; the page also offers the job's exact bytes as a .prn file.
#include <string>

#include "services/printer/printer_backend.h"

namespace vm {

class WebPrinterBackend : public PrinterBackend {
public:
    void send(std::string_view bytes) override { job_.append(bytes); }
    void finish(const PrinterJob& job) override;
    void abandon() noexcept override { job_.clear(); }

private:
    std::string job_;
};

// The sheets of a job as UTF-8 text: each sheet's lines, the sheets
// separated by form feeds.
std::string printable_text(std::string_view job);

}  // namespace vm
