#pragma once
// The program's own words in the user's language: English source texts,
// which gettext looks up in the catalogue of the language the locale asks
// for (po/nl.po is the Dutch one). The courseware's screens never pass
// through here: they are the same in every language.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vm {

inline constexpr const char* kTextDomain = "velmorante";

// Takes the language from the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG),
// as every desktop program does, with the catalogues in `catalogue_folder`
// (LANGUAGE/LC_MESSAGES/velmorante.mo). Nothing else of the locale is taken:
// numbers keep their decimal point whatever the locale.
void use_the_users_language(const std::filesystem::path& catalogue_folder);

// The translation of an English source text; the text itself where the
// catalogue has none.
const char* _(const char* english);
// Marks a source text for the catalogue where it is translated later.
constexpr const char* N_(const char* english) { return english; }

// Values for the {name} fields of a text.
using Fields = std::vector<std::pair<std::string, std::string>>;
// `text` with each {name} of `fields` replaced by its value, in one pass (a
// value is never searched for fields).
std::string filled(const std::string& text, const Fields& fields);

// A text kept with its fields until it is said: in English on standard
// error for scripts, in the user's language for the user.
struct Wording {
    Wording(std::string english = {}, Fields values = {}) : source(std::move(english)), fields(std::move(values)) {}

    std::string source;  // English, marked with N_ where it is written
    Fields fields;

    bool empty() const { return source.empty(); }
    std::string english() const { return filled(source, fields); }
    std::string translated() const { return filled(_(source.c_str()), fields); }
};

}  // namespace vm
