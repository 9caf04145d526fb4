#pragma once
// What a print queue (a command or CUPS) is given of a finished job: its
// PDF, or its printed text. A queue ejects the last sheet at the end of a
// job by itself, so the text goes without the form feed that closes a
// printout; the spool folder keeps every byte.
#include <string>
#include <string_view>

#include "services/printer/printer_backend.h"
#include "services/printer/printer_setting.h"

namespace vm {

// The text up to its last form feed when only line ends follow that form
// feed and something comes before it; otherwise the text as it is.
std::string_view without_closing_form_feed(std::string_view text);

// The job as `format` asks: a PDF titled with the printout's title, or the
// text without its closing form feed. A PDF that cannot be made is a device
// fault (code 25).
std::string job_document(const PrinterJob& job, PrinterSetting::Format format);

}  // namespace vm
