#include "services/printer_setting.h"

namespace vm {

std::optional<PrinterSetting> PrinterSetting::parse(std::string_view text) {
    constexpr std::string_view kSpool = "spool:";
    constexpr std::string_view kCommand = "command:";
    PrinterSetting setting;
    if (text.substr(0, kSpool.size()) == kSpool) {
        setting.kind = Kind::Spool;
        setting.target = text.substr(kSpool.size());
    } else if (text.substr(0, kCommand.size()) == kCommand) {
        setting.kind = Kind::Command;
        setting.target = text.substr(kCommand.size());
    } else {
        return std::nullopt;
    }
    if (setting.target.empty()) return std::nullopt;
    return setting;
}

}  // namespace vm
