/*
 * Hands a finished print job to the page in two forms: readable UTF-8 text split into sheets, and
 * the unchanged bytes for a file, with a title and a file name made from the job's label.
 */
#include "platform/web/web_printer_backend.h"

#include <emscripten.h>

#include <ctime>

#include "services/printer/printer_pages.h"
#include "services/printer/printout_file_name.h"
#include "services/screen/cp437.h"

namespace vm {
namespace {

EM_JS(void, page_print, (const char* text, const char* bytes, int length, const char* title, const char* file), {
    Module.page.print(UTF8ToString(text), HEAPU8.slice(bytes, bytes + length), UTF8ToString(title),
                      UTF8ToString(file));
});

}  // namespace

std::string printable_text(std::string_view job) {
    std::string text;
    for (const PrinterPage& page : printer_pages(job)) {
        // Added before each sheet once there is text, so no form feed trails the last one.
        if (!text.empty()) text += '\f';
        for (const std::string& line : page) {
            for (char c : line) append_utf8(text, cp437_to_unicode(static_cast<uint8_t>(c)));
            text += '\n';
        }
    }
    return text;
}

void WebPrinterBackend::finish(const PrinterJob& job) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string file = printout_file_name(local, job.label, 1);
    // Swaps the last four characters for the new extension, so the name must end in a dot and
    // three letters.
    file.replace(file.size() - 4, 4, ".prn");
    // The bytes travel with their length because they may contain zeros; the temporary strings
    // live until the call returns.
    page_print(printable_text(job.bytes).c_str(), job.bytes.data(), static_cast<int>(job.bytes.size()),
               printout_title(job.label).c_str(), file.c_str());
    job_.clear();
}

// Every printout goes to the page, whatever the settings name.
std::unique_ptr<PrinterBackend> make_printer_backend(const PrinterSetting&) {
    return std::make_unique<WebPrinterBackend>();
}

}  // namespace vm
