/*
 * Makes the backend for a setting: Command takes the target as command line with the format, any
 * other kind takes it as the spool folder.
 */
#include "services/printer_backend.h"

#include "services/command_backend.h"
#include "services/spool_backend.h"

namespace vm {

std::unique_ptr<PrinterBackend> make_printer_backend(const PrinterSetting& setting) {
    if (setting.kind == PrinterSetting::Kind::Command)
        return std::make_unique<CommandBackend>(setting.target, setting.format);
    return std::make_unique<SpoolBackend>(setting.target);
}

}  // namespace vm
