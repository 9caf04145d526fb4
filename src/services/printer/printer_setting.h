#pragma once
// Where the printer's pages go: each job as a file in a spool folder, with
// a PDF of it beside it; handed to a command (such as "lp -d klas") on its
// standard input; or handed to CUPS, the school's print queue. A command or
// CUPS is given each job as a PDF or as the printed text.
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// The printer when the settings name none: each job as files in the spool
// folder "printer" of the current folder.
inline constexpr std::string_view kDefaultSpoolFolder = "printer";

struct PrinterSetting {
    enum class Kind { Spool, Command, Cups };
    enum class Format { Pdf, Text };  // what a command or CUPS is given
    Kind kind = Kind::Spool;
    std::string target{kDefaultSpoolFolder};  // the folder, the command line, or the queue (empty: CUPS's default)
    Format format = Format::Pdf;

    // Sets the kind and target from "spool:DIR" or "command:CMD", both with
    // something after the colon, from "cups" (the default destination) or
    // from "cups:QUEUE" or "cups:QUEUE/INSTANCE" with names CUPS can give a
    // queue and lpoptions an instance; false for any other text.
    bool set_destination(std::string_view text);
    // Sets the format from "pdf" or "text"; false for any other text.
    bool set_format(std::string_view text);
};

// The default printer as a settings file names it: "spool:printer".
std::string default_printer_text();

}  // namespace vm
