#pragma once
// Where a printer job goes. A backend takes each print step's bytes whole or
// not at all (raising the printer's run-time error: 24, 25 or 27), so that a
// repeated step neither loses nor repeats bytes.
#include <memory>
#include <string>
#include <string_view>

#include "services/printer_setting.h"

namespace vm {

class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    // The next bytes of the current job; the first ones begin the job.
    virtual void send(std::string_view bytes) = 0;
    // The job is complete; `job` is every byte sent since it began. A failure
    // leaves it unfinished, for finish() to be tried again.
    virtual void finish(const std::string& job) = 0;
};

std::unique_ptr<PrinterBackend> make_printer_backend(const PrinterSetting& setting);

}  // namespace vm
