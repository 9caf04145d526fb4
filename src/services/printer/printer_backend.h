#pragma once
// Where a printer job goes. A backend takes each print step's bytes whole or
// not at all (raising the printer's run-time error: 24, 25 or 27), so that a
// repeated step neither loses nor repeats bytes.
#include <memory>
#include <string>
#include <string_view>

#include "services/printer/printer_setting.h"
#include "services/printer/printout_label.h"

namespace vm {

struct PrinterJob {
    std::string bytes;  // every byte sent since the job began
    PrintoutLabel label;
};

class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    // The next bytes of the current job; the first ones begin the job.
    virtual void send(std::string_view bytes) = 0;
    // The job is complete. A failure leaves it unfinished, for finish() to
    // be tried again.
    virtual void finish(const PrinterJob& job) = 0;
    // The job is given up after a failed finish: nothing of it may be
    // carried into the next job.
    virtual void abandon() noexcept {}
    // The job is given up by the user: what the backend kept of it goes.
    virtual void discard() noexcept { abandon(); }
};

std::unique_ptr<PrinterBackend> make_printer_backend(const PrinterSetting& setting);

}  // namespace vm
