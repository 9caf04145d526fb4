/*
 * Judges a new teacher code or access name by two separate tests, its length and its likeness to
 * words that are guessed first, and returns a translated sentence for each test it fails.
 * code_warnings runs both; for the second it calls is_common_word, which tries the plain patterns
 * before it goes through the word list. Nothing is refused here and no state is kept: an empty
 * result means there is nothing to advise.
 */
#include "shell/code_advice.h"

#include <algorithm>
#include <string_view>

#include "services/screen/translation.h"

namespace vm {
namespace {

// Upper-case, as the entry screens hold codes. Dutch and English words that
// a teacher may think of first and a guesser tries first.
constexpr std::string_view kCommonWords[] = {
    "KOLBA", "VORK", "NONIUS", "SCHUIFMAAT", "SCHUIFMATEN", "VERNIER", "CALIPER", "MEETLAT", "MILLIMETER", "WERKSTUK",
    "MEETGEGE", "METEN", "MAAT", "MATEN", "TECHNIEK", "LERAAR", "LERARES", "DOCENT", "DOCENTE", "MEESTER", "JUFFROUW",
    "JUF", "SCHOOL", "KLAS", "LOKAAL", "LEERLING", "LEERLINGEN", "LES", "LESSEN", "CIJFER", "CIJFERS", "TOETS",
    "EXAMEN", "RAPPORT", "HUISWERK", "PAUZE", "VAKANTIE", "ROOSTER", "GEHEIM", "GEHEIMPJE", "WACHTWOORD", "CODE",
    "TOEGANG", "WELKOM", "HALLO", "DOEI", "SLEUTEL", "BEHEER", "BEHEERDER", "ADMIN", "ROOT", "GEBRUIKER", "TEACHER",
    "STUDENT", "STUDENTS", "PUPIL", "CLASS", "CLASSROOM", "PASSWORD", "PASSWD", "PASS", "SECRET", "LETMEIN",
    "WELCOME", "HELLO", "LOGIN", "MASTER", "ACCESS", "MONKEY", "DRAGON", "SUNSHINE", "PRINCESS", "FOOTBALL",
    "BASEBALL", "SOCCER", "VOETBAL", "HOCKEY", "TENNIS", "AJAX", "FEYENOORD", "PSV", "ORANJE", "HOLLAND",
    "NEDERLAND", "AMSTERDAM", "ROTTERDAM", "UTRECHT", "DENHAAG", "EINDHOVEN", "GRONINGEN", "KONING", "KONINGIN",
    "PRINSES", "LIEFDE", "SCHAT", "SCHATJE", "LIEVERD", "ZOMER", "WINTER", "LENTE", "HERFST", "MAANDAG", "DINSDAG",
    "WOENSDAG", "DONDERDAG", "VRIJDAG", "ZATERDAG", "ZONDAG", "JANUARI", "FEBRUARI", "MAART", "APRIL", "MEI", "JUNI",
    "JULI", "AUGUSTUS", "SEPTEMBER", "OKTOBER", "NOVEMBER", "DECEMBER", "HOND", "KAT", "POES", "PAARD", "KONIJN",
    "BLOEM", "ZON", "MAAN", "STER", "APPEL", "BANAAN", "CHOCOLA", "KOFFIE", "THEE", "BIER", "PIZZA", "COMPUTER",
    "INTERNET", "WINDOWS", "LINUX", "DEBIAN", "UBUNTU", "MICROSOFT", "GOOGLE", "APPLE", "SAMSUNG", "IPHONE", "QWERTY",
    "AZERTY", "ASDFGH", "ZXCVBN", "ABCDEF", "ABCDEFGH", "ABCDEFGHIJ", "TEST", "TESTEN", "DEMO", "VOORBEELD",
    "JANSEN", "DEJONG", "DEVRIES", "BAKKER", "VISSER", "SMIT", "MEIJER", "BOER", "MULDER", "DEGROOT", "BOS",
};

// Letters a guesser adds to a word: the same letter again, or a short tail.
bool is_word_with_little_added(std::string_view value, std::string_view word) {
    size_t at = value.find(word);
    // The added letters may stand on both sides, two in all: "XKOLBAZ" holds "KOLBA" and 7 - 5 =
    // 2, so it counts; "KOLBAQXZ" has 3 more and does not. A value shorter than the word never
    // contains it, so the npos test also keeps the subtraction from wrapping.
    return at != std::string_view::npos && value.size() - word.size() <= 2;
}

bool is_one_letter_repeated(std::string_view value) {
    return std::all_of(value.begin(), value.end(), [&](char c) { return c == value.front(); });
}

// "ABCDEF", "ZYXWV": each letter the next or the previous one of the alphabet.
bool is_alphabet_run(std::string_view value) {
    // Two neighbouring letters such as "AB" are no run yet; the test also makes value[1] below
    // exist.
    if (value.size() < 3) return false;
    // The first pair sets the direction for the whole value: "ZYXWV" gives -1, and a later pair
    // with another step, as in "ABCE", ends the run.
    int step = value[1] - value[0];
    if (step != 1 && step != -1) return false;
    for (size_t i = 1; i < value.size(); ++i)
        if (value[i] - value[i - 1] != step) return false;
    return true;
}

}  // namespace

bool is_common_word(const std::string& value) {
    // An empty value counts as common, and so does a single letter, which is one letter repeated.
    if (value.empty() || is_one_letter_repeated(value) || is_alphabet_run(value)) return true;
    for (std::string_view word : kCommonWords)
        if (word.size() >= 3 && is_word_with_little_added(value, word)) return true;
    return false;
}

std::vector<std::string> code_warnings(const SecretKind& kind, const std::string& value) {
    // The description is passed on as a bare pointer, so it must view a null-terminated string, as
    // a literal is.
    Fields fields = {{"secret", _(kind.description.data())}, {"least", std::to_string(kAdvisedCodeLength)}};
    std::vector<std::string> warnings;
    if (value.size() < kAdvisedCodeLength)
        warnings.push_back(filled(_("Warning: this {secret} is short. A pupil who copies the settings file can try "
                                    "every code of this length against it on a PC of their own; choose at least "
                                    "{least} letters."),
                                  fields));
    // Not an else: "VORK" gets both warnings, "SCHUIFMAAT" with its 10 letters only this one.
    if (is_common_word(value))
        warnings.push_back(filled(_("Warning: this {secret} is a common word or close to one, which is guessed "
                                    "first. Choose letters that make no word."),
                                  fields));
    return warnings;
}

}  // namespace vm
