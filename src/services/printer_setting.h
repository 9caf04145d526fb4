#pragma once
// Where the printer's pages go: each job as a file in a spool folder, with
// a PDF of it beside it, or handed to a command (such as "lp -d klas") on
// its standard input, as a PDF or as the printed text.
#include <optional>
#include <string>
#include <string_view>

namespace vm {

struct PrinterSetting {
    enum class Kind { Spool, Command };
    enum class Format { Pdf, Text };  // what a command is given
    Kind kind = Kind::Spool;
    std::string target = "printer";  // the folder, or the command line
    Format format = Format::Pdf;

    // Sets the kind and target from "spool:DIR" or "command:CMD", both with
    // something after the colon; false for any other text.
    bool set_destination(std::string_view text);
    // Sets the format from "pdf" or "text"; false for any other text.
    bool set_format(std::string_view text);
};

}  // namespace vm
