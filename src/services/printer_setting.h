#pragma once
// Where the printer's pages go: each job as a file in a spool folder, or
// handed to a command (such as "lp -d klas") on its standard input.
#include <optional>
#include <string>
#include <string_view>

namespace vm {

struct PrinterSetting {
    enum class Kind { Spool, Command };
    Kind kind = Kind::Spool;
    std::string target = "printer";  // the folder, or the command line

    // "spool:DIR" or "command:CMD", both with something after the colon.
    static std::optional<PrinterSetting> parse(std::string_view text);
};

}  // namespace vm
