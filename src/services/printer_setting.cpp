/*
 * Parses the printer's destination and format from text, changing the setting only when the whole
 * text is accepted.
 */
#include "services/printer_setting.h"

namespace vm {

bool PrinterSetting::set_destination(std::string_view text) {
    constexpr std::string_view kSpool = "spool:";
    constexpr std::string_view kCommand = "command:";
    Kind new_kind = Kind::Spool;
    if (text.substr(0, kSpool.size()) == kSpool) {
        text.remove_prefix(kSpool.size());
    } else if (text.substr(0, kCommand.size()) == kCommand) {
        new_kind = Kind::Command;
        text.remove_prefix(kCommand.size());
    } else {
        return false;
    }
    // A bare "spool:" or "command:" ends here, before kind and target are assigned, so a refused
    // text leaves the earlier destination in place.
    if (text.empty()) return false;
    kind = new_kind;
    target = text;
    return true;
}

bool PrinterSetting::set_format(std::string_view text) {
    if (text != "pdf" && text != "text") return false;
    format = text == "pdf" ? Format::Pdf : Format::Text;
    return true;
}

}  // namespace vm
