/*
 * Chooses the backend for the configured kind, and hands the caller sole ownership of it.
 */
#include "services/printer/printer_backend.h"

#include "services/printer/command_backend.h"
#include "services/printer/cups_backend.h"
#include "services/printer/spool_backend.h"

namespace vm {

std::unique_ptr<PrinterBackend> make_printer_backend(const PrinterSetting& setting) {
    switch (setting.kind) {
    case PrinterSetting::Kind::Command: return std::make_unique<CommandBackend>(setting.target, setting.format);
    case PrinterSetting::Kind::Cups: return std::make_unique<CupsBackend>(setting.target, setting.format);
    case PrinterSetting::Kind::Spool: break;
    }
    // Reached by Spool and by any value outside the enumeration, so a backend is always returned.
    return std::make_unique<SpoolBackend>(setting.target);
}

}  // namespace vm
