/*
 * Picks the form in which a job is handed over, a PDF or its text.
 */
#include "services/printer/job_document.h"

#include "services/printer/pdf_printout.h"
#include "services/printer/printout_file_name.h"

namespace vm {

std::string_view without_closing_form_feed(std::string_view text) {
    size_t last = text.find_last_not_of("\r\n");
    // "abc\f\r\n" becomes "abc", while a lone "\f" has its last index at 0 and stays whole.
    if (last == std::string_view::npos || last == 0 || text[last] != '\f') return text;
    return text.substr(0, last);
}

std::string job_document(const PrinterJob& job, PrinterSetting::Format format) {
    if (format == PrinterSetting::Format::Pdf) return pdf_printout(job.bytes, printout_title(job.label));
    return std::string(without_closing_form_feed(job.bytes));
}

}  // namespace vm
