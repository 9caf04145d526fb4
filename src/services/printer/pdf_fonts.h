#pragma once
// The fonts every PDF of the program is set in, embedded in it (as the
// subset of glyphs it uses) so that every viewer and printer shows the same:
// DejaVu Sans Mono, which has every character of code page 437 (the box and
// block characters too) for the printouts, and DejaVu Sans and DejaVu Sans
// Bold for the class overview; all from Debian's fonts-dejavu-core, taking
// text as UTF-8.
#include <hpdf.h>

namespace vm {

enum class PdfFont { Mono, Sans, SansBold };

// The font in `pdf`, a document of PdfDocument (which has libharu's UTF-8
// encoder); loaded on its first use and shared after. A font file that
// cannot be read is a device fault (code 25) that names it.
HPDF_Font embedded_font(HPDF_Doc pdf, PdfFont font);

}  // namespace vm
