// The program's own words looked up by gettext in the catalogues of the
// user's language (the web page reads its catalogue itself: see
// src/platform/web/web_translation.cpp).
#include <libintl.h>

#include <clocale>

#include "services/screen/translation.h"

namespace vm {

void use_the_users_language(const std::filesystem::path& catalogue_folder) {
    // The language alone: the locale's other parts would give numbers a
    // decimal comma (--clock, the recorded figures) and have Xlib write the
    // window's title in the locale's encoding, which tools that read it in
    // the C locale cannot match.
    std::setlocale(LC_MESSAGES, "");
    bindtextdomain(kTextDomain, catalogue_folder.c_str());
    bind_textdomain_codeset(kTextDomain, "UTF-8");  // the screens read UTF-8 whatever the locale's charset
    textdomain(kTextDomain);
}

// The empty text is gettext's key of the catalogue's header.
const char* _(const char* english) { return *english ? dgettext(kTextDomain, english) : english; }

}  // namespace vm
