/*
 * Reads the text of a printer setting into a kind and a target, and writes the texts that explain
 * the accepted forms. The table kPrinterForms drives both, so its rows are parsed and listed
 * alike. Their order counts: set_destination and printer_form take the first row that fits, and
 * default_printer_text builds on row 0.
 */
#include "services/printer/printer_setting.h"

#include "services/screen/translation.h"

namespace vm {

// The spool's form first: the default printer is named with it.
const std::array<PrinterForm, 4> kPrinterForms = {{
    {"spool:", N_("FOLDER"), PrinterSetting::Kind::Spool,
     N_("writes each printout into FOLDER, as the printed text (job-NNNNNN.prn) and as a PDF named by date, time, "
        "kind and pupil (the default is {default_printer})")},
    {"cups:", N_("QUEUE"), PrinterSetting::Kind::Cups,
     N_("hands each printout to that CUPS queue, as lpstat -p names it (QUEUE/INSTANCE for one of its instances)")},
    {"cups", "", PrinterSetting::Kind::Cups,
     N_("hands each printout to the CUPS default destination, as lpstat -d and lpoptions give it")},
    {"command:", N_("COMMAND"), PrinterSetting::Kind::Command,
     N_("hands each printout to COMMAND on its standard input, such as command:lp -d lokaal12")},
}};

namespace {

constexpr size_t kLongestQueueName = 127;

// A name lpadmin would give a queue: printable characters but the space and
// the few that CUPS keeps for its addresses.
bool is_queue_name(std::string_view name) {
    // An empty name passes here, so the callers rule it out: is_destination_name on both sides of
    // a slash, set_destination for the whole text.
    if (name.size() > kLongestQueueName) return false;
    for (char c : name) {
        // Unsigned, because where char is signed a UTF-8 byte from 0x80 up would be negative and
        // be refused as a control code.
        auto code = static_cast<unsigned char>(c);
        if (code <= ' ' || code == 0x7F || std::string_view("/\\?'\"#").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

// "NAME" or "NAME/INSTANCE", as lp -d takes a destination.
bool is_destination_name(std::string_view text) {
    size_t slash = text.find('/');
    if (slash == std::string_view::npos) return is_queue_name(text);
    // Split at the first slash only: "a/b/c" leaves "b/c" as the instance, which is_queue_name
    // refuses for its slash.
    std::string_view instance = text.substr(slash + 1);
    return slash > 0 && is_queue_name(text.substr(0, slash)) && !instance.empty() && is_queue_name(instance);
}

}  // namespace

bool PrinterSetting::set_destination(std::string_view text) {
    for (const PrinterForm& form : kPrinterForms) {
        // A form without a placeholder must match as a whole, so "cupsx" is not taken for "cups".
        if (!*form.placeholder) {
            if (text != form.prefix) continue;
            kind = form.kind;
            target.clear();
            return true;
        }
        if (text.substr(0, form.prefix.size()) != form.prefix) continue;
        text.remove_prefix(form.prefix.size());
        // Refused before anything is assigned, so the setting keeps its former kind and target. No
        // later row is tried: "cups:" alone is an error, not the default destination.
        if (text.empty() || (form.kind == Kind::Cups && !is_destination_name(text))) return false;
        kind = form.kind;
        target = text;
        return true;
    }
    return false;
}

std::string default_printer_text() { return std::string(kPrinterForms[0].prefix) + std::string(kDefaultSpoolFolder); }

bool PrinterSetting::set_format(std::string_view text) {
    if (text != "pdf" && text != "text") return false;
    format = text == "pdf" ? Format::Pdf : Format::Text;
    return true;
}

const PrinterForm& printer_form(PrinterSetting::Kind kind) {
    // Two rows have the kind Cups; the search gives "cups:", which stands before "cups".
    for (const PrinterForm& form : kPrinterForms)
        if (form.kind == kind) return form;
    return kPrinterForms[0];
}

std::string form_text(const PrinterForm& form, bool translated) {
    return std::string(form.prefix) + (translated && *form.placeholder ? _(form.placeholder) : form.placeholder);
}

std::string printer_forms_list() {
    std::string list;
    for (const PrinterForm& form : kPrinterForms) list += (list.empty() ? "" : ", ") + form_text(form);
    return list;
}

std::string explained_printer_forms() {
    std::string text;
    for (const PrinterForm& form : kPrinterForms)
        text += (text.empty() ? "" : "; ") + form_text(form, true) + " " +
                filled(_(form.explanation), {{"default_printer", default_printer_text()}});
    return text;
}

}  // namespace vm
