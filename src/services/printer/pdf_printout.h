#pragma once
// A printer job as a PDF document for today's printers: A4 sheets, the
// embedded DejaVu Sans Mono sized so that the 80 columns fill the width
// between the margins, 6 lines to the inch, one sheet for each of the job's
// pages. Every code-page-437 character is the font's own glyph, so the
// text a viewer copies or pdftotext reads is the printed text.
#include <string>
#include <string_view>

namespace vm {

// The document's bytes; `title` goes into its properties. A document that
// cannot be made is a device fault (code 25).
std::string pdf_printout(std::string_view job, std::string_view title);

}  // namespace vm
