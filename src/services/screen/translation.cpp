#include "services/screen/translation.h"

#include <libintl.h>

#include <clocale>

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

std::string filled(const std::string& text, const Fields& fields) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        size_t open = text.find('{', at);
        size_t close = open == std::string::npos ? std::string::npos : text.find('}', open);
        if (close == std::string::npos) {
            out.append(text, at, std::string::npos);
            break;
        }
        out.append(text, at, open - at);
        std::string name = text.substr(open + 1, close - open - 1);
        const std::string* value = nullptr;
        for (const auto& [field, v] : fields)
            if (field == name) value = &v;
        out += value ? *value : text.substr(open, close - open + 1);
        at = close + 1;
    }
    return out;
}

}  // namespace vm
