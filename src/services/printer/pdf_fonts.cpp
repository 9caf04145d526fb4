/*
 * Finds the DejaVu file for a PdfFont, has libharu embed it in the document and returns its UTF-8
 * handle, or throws a device fault that names the full path.
 */
#include "services/printer/pdf_fonts.h"

#include <string>

#include "services/recovery/basic_error.h"
#include "services/screen/translation.h"

namespace vm {
namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

const char* file_name(PdfFont font) {
    switch (font) {
    case PdfFont::Mono: return "DejaVuSansMono.ttf";
    case PdfFont::Sans: return "DejaVuSans.ttf";
    case PdfFont::SansBold: return "DejaVuSans-Bold.ttf";
    }
    return "DejaVuSans.ttf";
}

}  // namespace

// libharu keeps each font it loaded: loading a file again gives its name back.
HPDF_Font embedded_font(HPDF_Doc pdf, PdfFont font) {
    std::string path = std::string(kFontFolder) + file_name(font);
    const char* name = HPDF_LoadTTFontFromFile(pdf, path.c_str(), HPDF_TRUE);
    // A file that does not load and a font that is not found both end as null here, so the one
    // throw below serves both.
    HPDF_Font loaded = name ? HPDF_GetFont(pdf, name, "UTF-8") : nullptr;
    if (!loaded)
        throw BasicError(kDeviceFault, filled(_("The font {file} cannot be read (Debian's fonts-dejavu-core)."),
                                              {{"file", path}}));
    return loaded;
}

}  // namespace vm
