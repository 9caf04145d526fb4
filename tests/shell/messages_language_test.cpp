// The program's own messages in the user's language, chosen by the locale
// as every desktop program's are: English source texts, a Dutch catalogue
// that covers every one of them, installed where the installed program
// finds it. The courseware's screens stay Dutch in every language.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <regex>
#include <sstream>
#include <string_view>

#include "support/installation.h"
#include "support/named_options.h"
#include "support/program_texts.h"
#include "support/pdf_printout.h"
#include "support/runner.h"
#include "support/shared_keys.h"
#include "support/scratch_folder.h"
#include "results/class_folder.h"

namespace vm::test {
namespace {

const std::filesystem::path kBuild = VM_BUILD_DIR;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// `text` as a regular expression that matches it alone, but for the groups "([0-9.]+)" in it.
std::string regex_quoted(const std::string& text) {
    const std::string group = "([0-9.]+)";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, group.size(), group) == 0) {
            out += group;
            i += group.size() - 1;
        } else {
            if (std::string_view("\\^$.|?*+()[]{}").find(text[i]) != std::string_view::npos) out += '\\';
            out += text[i];
        }
    }
    return out;
}

// A Dutch desktop's locale, made for the test alone (the machine need not
// have it); empty when it cannot be made.
std::string dutch_locale_folder(const ScratchFolder& scratch) {
    std::filesystem::path folder = scratch / "locales";
    std::filesystem::create_directory(folder);
    std::string made = "localedef -i nl_NL -f UTF-8 " + shell_quote((folder / "nl_NL.UTF-8").string()) +
                       " > /dev/null 2>&1";
    return std::system(made.c_str()) == 0 ? folder.string() : "";
}

struct LanguageCase {
    const char* what;
    std::vector<std::string> environment;  // over the tests' LC_ALL=C.UTF-8 LANGUAGE=nl
    bool dutch;
    bool needs_dutch_locale = false;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.what; }

class MessagesLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(MessagesLanguage, TheTeacherCommandsSpeakTheLanguageTheLocaleChooses) {
    const LanguageCase& c = GetParam();
    Runner runner;
    ScratchFolder scratch;
    std::vector<std::string> environment = c.environment;
    if (c.needs_dutch_locale) {
        std::string locales = dutch_locale_folder(scratch);
        if (locales.empty()) GTEST_SKIP() << "localedef cannot make nl_NL.UTF-8 (Debian package locales)";
        // glibc keeps the list of LOCPATH's folders it made for the locale
        // to the program's end, which the leak check would count.
        scratch.write("leaks.supp", "leak:argz_add_sep\n");
        environment.insert(environment.end(),
                           {"LOCPATH=" + locales,
                            "LSAN_OPTIONS=print_suppressions=0:suppressions=" + (scratch / "leaks.supp").string()});
    }
    runner.use_environment(environment);
    RunResult r = runner.run_program({"--set-teacher-code"}, "passer\nPASSER\n");
    ASSERT_EQ(r.status, 0) << r.standard_error;
    std::string file = (runner.folder() / "velmorante.ini").string();
    // The prompts advise a longer code, warnings say why this one is weak, and the
    // last line gives the time one guess against the stored hash takes.
    std::string said = c.dutch ? "Nieuwe leraarcode (minstens 8 letters aangeraden, hoogstens 10): Nog een keer: "
                                 "Let op: deze leraarcode is kort. Een leerling die het instellingenbestand kopieert, "
                                 "kan op een eigen pc elke code van deze lengte ertegen proberen; kies minstens 8 "
                                 "letters. Let op: deze leraarcode is een gewoon woord of lijkt er sterk op, en zo'n "
                                 "woord wordt het eerst geraden. Kies letters die geen woord vormen. "
                                 "velmorante: de nieuwe leraarcode is bewaard in " + file +
                                     "; elke poging om er een code tegen te proberen kost ([0-9.]+) s van de "
                                     "processor van deze pc"
                               : "New teacher code (at least 8 letters advised, at most 10): The same again: Warning: "
                                 "this teacher code is short. A pupil who copies the settings file can try every code "
                                 "of this length against it on a PC of their own; choose at least 8 letters. "
                                 "Warning: this teacher code is a common word or close to one, which is guessed "
                                 "first. Choose letters that make no word. "
                                 "velmorante: the new teacher code is stored in " + file +
                                     "; each try of a code against it takes ([0-9.]+) s of this PC's processor";
    std::smatch seconds;
    std::string error = one_line(r.standard_error);
    ASSERT_TRUE(std::regex_match(error, seconds, std::regex(regex_quoted(said)))) << r.standard_error;
    EXPECT_GE(std::stod(seconds[1]), 0.5);
    // Whatever the locale's numbers look like, the program's are read with a point.
    RunResult clock = runner.run(kStopTheProgram, {"--clock", "3600.5"});
    EXPECT_EQ(clock.status, 0) << clock.standard_error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessagesLanguage,
    testing::Values(LanguageCase{"LanguageDutch", {"LANGUAGE=nl"}, true},
                    LanguageCase{"LanguageEnglish", {"LANGUAGE=en"}, false},
                    LanguageCase{"ADutchDesktopsLocale", {"LC_ALL", "LANGUAGE", "LANG=nl_NL.UTF-8"}, true, true},
                    LanguageCase{"TheCLocaleWhichIgnoresLanguage", {"LC_ALL=C", "LANGUAGE=nl"}, false}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.what); });

TEST(MessagesLanguage, TheCoursewaresScreensAreTheSameInEveryLanguage) {
    std::vector<std::vector<std::string>> screens;
    for (const char* language : {"LANGUAGE=nl", "LANGUAGE=en"}) {
        Runner runner;
        runner.install_class_files();
        runner.use_environment({language});
        ASSERT_EQ(runner.run(expect(kOnTheMainMenu) + "<snap menu>" + kStartLessonThree + "<snap name>jansen<enter>" +
                             expect("goed geschreven ?") + "J" + expect("Het is de bedoeling dat jij een aantal") +
                             "<snap lesson>")
                      .status,
                  0);
        for (const char* name : {"menu", "name", "lesson"}) screens.push_back(runner.snapshot(name).rows);
    }
    EXPECT_EQ(std::vector(screens.begin(), screens.begin() + 3), std::vector(screens.begin() + 3, screens.end()));
    EXPECT_NE(screens[0][9].find("Maak Uw keuze !"), std::string::npos);
}

// Every line of the help fits a terminal of 80 columns, in every language.
TEST(MessagesLanguage, TheHelpFitsEightyColumns) {
    for (const char* language : {"en", "nl"}) {
        std::vector<std::string> lines = lines_of(help_in(language));
        EXPECT_GT(lines.size(), 80u) << language;
        for (const std::string& line : lines) EXPECT_LE(columns(line), 80u) << language << ": " << line;
    }
}

// An option the program does not know is one line, and where the help is.
TEST(MessagesLanguage, AnUnknownOptionIsOneLineAndThePointerToTheHelp) {
    Runner runner;
    for (auto [language, said] :
         {std::pair{"LANGUAGE=en", "velmorante: unknown option --kleur\nTry \"velmorante --help\" for the options.\n"},
          std::pair{"LANGUAGE=nl", "velmorante: onbekende optie --kleur\nZie \"velmorante --help\" voor de opties.\n"}}) {
        runner.use_environment({language});
        RunResult r = runner.run_program({"--kleur"});
        EXPECT_EQ(r.status, 2) << language;
        EXPECT_EQ(r.standard_error, said) << language;
        EXPECT_EQ(r.standard_output, "") << language;
    }
}

// The class overview's report and its refusals, in the locale's language.
TEST(MessagesLanguage, TheClassOverviewSpeaksTheLanguageTheLocaleChooses) {
    struct Said {
        const char* language;
        std::vector<std::string> written;  // standard output's lines, in part
        std::vector<std::string> refused;  // standard error's, without reference values
        const char* foreign;               // standard error's, with another account's "overzicht"
    };
    for (const Said& c :
         {Said{"LANGUAGE=en",
               {"Class overview of 1 pupil written in ", "Not counted:", "  BOS.GEG ends too early: measures are missing."},
               {"velmorante: the class overview has not been made: without the reference values (MEETGEGE.VES) the "
                "measures cannot be judged.",
                "Nothing has been written."},
               "velmorante: the class overview has not been made: The folder overzicht belongs to user 4321, not to "
               "the teacher, so nothing of the teacher's goes into it."},
          Said{"LANGUAGE=nl",
               {"Klasoverzicht van 1 leerling geschreven in ", "Niet meegeteld:",
                "  BOS.GEG houdt te vroeg op: er ontbreken maten."},
               {"velmorante: het klasoverzicht is niet gemaakt: zonder de referentiewaarden (MEETGEGE.VES) kunnen de "
                "maten niet beoordeeld worden.",
                "Er is niets geschreven."},
               "velmorante: het klasoverzicht is niet gemaakt: De map overzicht is van gebruiker 4321, niet van de "
               "leraar; daarom komt er niets van de leraar in."}}) {
        Runner runner;
        runner.use_environment({c.language});
        runner.write_file("JANSEN.GEG", pupil_results_file("JANSEN", KnownLesson().measured));
        runner.write_file("BOS.GEG", "BOS\r\n");
        RunResult refused = runner.run_program({"--class-overview"});
        EXPECT_EQ(refused.status, 1);
        for (const std::string& line : c.refused) EXPECT_TRUE(contains(refused.standard_error, line + "\n")) << refused.standard_error;
        runner.write_file("MEETGEGE.VES", reference_values_file(KnownLesson().reference));
        RunResult written = runner.run_program({"--class-overview"});
        EXPECT_EQ(written.status, 0) << written.standard_error;
        for (const std::string& line : c.written) EXPECT_TRUE(contains(written.standard_output, line)) << written.standard_output;
        if (::geteuid() != 0) continue;  // only root gives a folder to another account
        std::filesystem::path overview = runner.folder() / "overzicht";
        std::filesystem::remove_all(overview);
        std::filesystem::create_directory(overview);
        ASSERT_EQ(::chown(overview.c_str(), 4321, 4321), 0);
        RunResult foreign = runner.run_program({"--class-overview"});
        EXPECT_EQ(foreign.status, 1);
        EXPECT_TRUE(contains(foreign.standard_error, c.foreign)) << foreign.standard_error;
    }
}

// The number of messages msgfmt counts in a catalogue, by kind.
std::map<std::string, int> statistics(const std::filesystem::path& catalogue) {
    std::string said = command_output("msgfmt --statistics -o /dev/null " + shell_quote(catalogue.string()) + " 2>&1");
    std::map<std::string, int> counts;
    std::regex count(R"((\d+) (translated|fuzzy|untranslated) messages?)");
    for (std::sregex_iterator it(said.begin(), said.end(), count), end; it != end; ++it)
        counts[(*it)[2]] = std::stoi((*it)[1]);
    return counts;
}

// Every text the sources mark for translation (the build's template) has
// its Dutch, none is fuzzy, and the catalogue holds no others.
TEST(DutchCatalogue, TranslatesEverySourceTextAndNoOther) {
    std::map<std::string, int> dutch = statistics(kBuild / "po/nl.po");
    std::map<std::string, int> sources = statistics(kBuild / "po/velmorante.pot");
    ASSERT_GT(sources["untranslated"], 100) << "the template holds the sources' texts";
    EXPECT_EQ(dutch["untranslated"], 0);
    EXPECT_EQ(dutch["fuzzy"], 0);
    EXPECT_EQ(dutch["translated"], sources["untranslated"]);
    command_output("msgcmp " + shell_quote((kBuild / "po/nl.po").string()) + " " +
                   shell_quote((kBuild / "po/velmorante.pot").string()) + " 2>&1");
}

// The catalogue is what scripts/update-translations makes of the sources:
// no text the sources have dropped, and each entry names the files its
// text is in now.
TEST(DutchCatalogue, IsUpToTheSources) {
    std::string said = command_output(shell_quote((std::filesystem::path(VM_SOURCE_DIR) / "scripts/update-translations").string()) +
                                      " --check 2>/dev/null; echo status $?");
    EXPECT_EQ(said, "status 0\n") << said;
}

// Installed as `make install` puts it, the program finds its own catalogue
// there, and the Dutch manual page is the English one's translation.
TEST(InstalledTranslations, TheInstalledProgramSpeaksDutchAndTheManualPageHasItsTranslation) {
    Installation installed;
    EXPECT_TRUE(std::filesystem::is_regular_file(installed.share() / "locale/nl/LC_MESSAGES/velmorante.mo"));
    Runner runner;
    runner.use_program(installed.program());
    std::map<std::string, std::string> help;
    for (const char* language : {"nl", "en"}) {
        runner.use_environment({std::string("LANGUAGE=") + language});
        RunResult r = runner.run_program({"--help"});
        ASSERT_EQ(r.status, 0) << language;
        help[language] = r.standard_output;
    }
    EXPECT_EQ(help["nl"].rfind("Gebruik: velmorante", 0), 0u) << help["nl"];
    EXPECT_EQ(help["en"].rfind("Usage: velmorante", 0), 0u) << help["en"];
    EXPECT_EQ(options_in(help["nl"]), options_in(help["en"]));

    auto manual = [&](const std::string& folder) {
        return command_output("gzip -dc " + shell_quote((installed.share() / folder / "velmorante.1.gz").string()));
    };
    std::string english = manual("man/man1");
    std::string dutch = manual("man/nl/man1");
    EXPECT_TRUE(contains(dutch, ".SH BESCHRIJVING")) << "the Dutch page";
    EXPECT_EQ(options_in(dutch), options_in(english)) << "the translation names every option of the English page";
}

}  // namespace
}  // namespace vm::test
