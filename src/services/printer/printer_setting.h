#pragma once
// Where the printer's pages go: each job as a file in a spool folder, with
// a PDF of it beside it; handed to a command (such as "lp -d klas") on its
// standard input; or handed to CUPS, the school's print queue. A command or
// CUPS is given each job as a PDF or as the printed text.
#include <array>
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

// The forms of the printer setting, as every text that explains them takes
// them: the help, the commented settings files, the settings errors.
struct PrinterForm {
    std::string_view prefix;       // "cups:"; a form without a part after it is the whole value ("cups")
    const char* placeholder;  // what follows the prefix, as the texts name it ("QUEUE", marked for translation), or ""
    PrinterSetting::Kind kind;
    const char* explanation;  // English, marked for translation: what the form does
};
extern const std::array<PrinterForm, 4> kPrinterForms;
// The first form of a kind.
const PrinterForm& printer_form(PrinterSetting::Kind kind);
// The printer the texts recommend for a school's: a CUPS queue.
inline constexpr std::string_view kRecommendedPrinterExample = "cups:lokaal12";

// "spool:FOLDER"; translated, with the placeholder in the user's language.
std::string form_text(const PrinterForm& form, bool translated = false);
// "spool:FOLDER, cups:QUEUE, cups, command:COMMAND"
std::string printer_forms_list();
// Each form with its explanation, in the user's language: "spool:FOLDER
// writes each printout ...; cups:QUEUE ...", with the default printer named.
std::string explained_printer_forms();

}  // namespace vm
