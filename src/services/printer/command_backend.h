#pragma once
// Printer jobs handed, each when it is complete, to a command on its
// standard input: as a PDF, or as the printed text (see job_document.h).
// The command line is the teacher's own setting and is run by /bin/sh, so
// that it may carry options ("lp -d klas"); its standard output is
// discarded.
#include <string>

#include "services/printer/printer_backend.h"
#include "services/printer/printer_setting.h"

namespace vm {

class CommandBackend : public PrinterBackend {
public:
    CommandBackend(std::string command, PrinterSetting::Format format)
        : command_(std::move(command)), format_(format) {}

    void send(std::string_view) override {}  // kept by the printer until the job is complete
    // A command that cannot be started raises 24, one that fails 25.
    void finish(const PrinterJob& job) override;

private:
    std::string command_;
    PrinterSetting::Format format_;
};

}  // namespace vm
