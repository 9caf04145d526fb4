// The class overview of class folders that hold something wrong: it says in
// Dutch which file it left out and why, reports the rest, and writes nothing
// but its own files in "overzicht".
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "results/class_folder.h"
#include "support/scratch_folder.h"

namespace vm::test {
namespace {

// Every name below `folder` with its size and time, symlinks as such.
std::map<std::string, std::string> listing(const std::filesystem::path& folder) {
    // Keyed by relative path, so two listings of the same folder compare directly. The folder
    // itself has no entry: a new name in it is not a change to an old one.
    std::map<std::string, std::string> found;
    for (auto it = std::filesystem::recursive_directory_iterator(folder); it != std::filesystem::end(it); ++it) {
        struct stat st {};
        // lstat describes a link itself, not its target. The iterator does not descend into linked
        // folders either, so what a link points to needs a listing of its own.
        lstat(it->path().c_str(), &st);
        found[std::filesystem::relative(it->path(), folder).string()] =
            std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) +
            "." + std::to_string(st.st_mtim.tv_nsec);
    }
    return found;
}

// Holds references only, so both scratch folders must outlive it.
struct Folder {
    const ScratchFolder& class_folder;
    const ScratchFolder& elsewhere;  // outside the class folder
    void write(const std::string& name, const std::string& contents) const { class_folder.write(name, contents); }
    void link(const std::string& name, const std::filesystem::path& target) const {
        // The target comes first in create_symlink, which throws when the link can't be made, so a
        // case never runs without its link.
        std::filesystem::create_symlink(target, class_folder / name);
    }
};

std::string results_of(const std::string& name) { return pupil_results_file(name, KnownLesson().measured); }
std::string reference() { return reference_values_file(KnownLesson().reference); }

// One folder to build and what the program must make of it. `status` also decides which output
// stream is compared with `said`, where {DIR} stands for the class folder's path. A
// `pupils_counted` of -1 means that not even the folder overzicht may appear.
struct Case {
    const char* what;
    std::function<void(const Folder&)> make;
    int status;
    std::vector<std::string> said;  // lines of the output, in order
    int pupils_counted;             // rows of leerlingen.csv; none when nothing is written
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// Closes the output of every refused case. It must stay above kCases, which copies it while the
// file's constants are initialised in order.
const std::string kNothing = "Er is niets geschreven.";

// Each case with status 0 counts one pupil, JANSEN, next to the thing left out. Such a case needs
// the line "Niet meegeteld:" in its output, because the test splits the text there.
const Case kCases[] = {
    {"no pupils yet",
     [](const Folder& f) { f.write("MEETGEGE.VES", reference()); },
     1,
     {"velmorante: het klasoverzicht is niet gemaakt: er staan in de klasmap {DIR} nog geen resultaten van "
      "leerlingen (NAAM.geg) die gelezen kunnen worden.",
      kNothing},
     -1},
    {"a results file cut short",
     [](const Folder& f) {
         f.write("MEETGEGE.VES", reference());
         f.write("JANSEN.GEG", results_of("JANSEN"));
         std::string whole = results_of("KORT");
         // Half the text keeps the beginning of a good file, so what is wrong with it is only that
         // measures are missing.
         f.write("KORT.GEG", whole.substr(0, whole.size() / 2));
     },
     0,
     {"Klasoverzicht van 1 leerling geschreven in {DIR}/overzicht:", "Niet meegeteld:",
      "  KORT.GEG houdt te vroeg op: er ontbreken maten."},
     1},
    {"a symlinked results file",
     [](const Folder& f) {
         f.write("MEETGEGE.VES", reference());
         f.write("JANSEN.GEG", results_of("JANSEN"));
         // The target is a complete results file, so only its being a link can keep it out; if it
         // were followed, two pupils would be counted.
         f.elsewhere.write("ANDER.GEG", results_of("ANDER"));
         f.link("ANDER.GEG", f.elsewhere / "ANDER.GEG");
     },
     0,
     {"Klasoverzicht van 1 leerling geschreven in {DIR}/overzicht:", "Niet meegeteld:",
      "  ANDER.GEG is geen gewoon bestand (een koppeling naar een ander bestand, een map of een apparaat) en is "
      "niet gelezen."},
     1},
    {"only a results file cut short",
     [](const Folder& f) {
         f.write("MEETGEGE.VES", reference());
         // With no other pupil in the folder, the one unreadable file turns a remark into a
         // refusal, and the output must still name it.
         f.write("KORT.GEG", "KORT\r\n 12.50\r\n");
     },
     1,
     {"velmorante: het klasoverzicht is niet gemaakt: er staan in de klasmap {DIR} nog geen resultaten van "
      "leerlingen (NAAM.geg) die gelezen kunnen worden.",
      "Niet meegeteld:", "  KORT.GEG houdt te vroeg op: er ontbreken maten.", kNothing},
     -1},
    {"a results file with values no lesson holds",
     [](const Folder& f) {
         f.write("MEETGEGE.VES", reference());
         f.write("JANSEN.GEG", results_of("JANSEN"));
         std::string huge = "HUGE\r\n";
         // 3E37 by itself fits a float, whose largest value is about 3.4E38, but thirty of them
         // add up to 9E38, which does not. The message expected is about the values, not about
         // missing measures.
         for (int i = 0; i < 30; ++i) huge += " 3E37\r\n";
         f.write("HUGE.GEG", huge);
     },
     0,
     {"Klasoverzicht van 1 leerling geschreven in {DIR}/overzicht:", "Niet meegeteld:",
      "  HUGE.GEG houdt iets anders dan maten in millimeters en is niet gelezen."},
     1},
    {"a symlinked index",
     [](const Folder& f) {
         f.write("MEETGEGE.VES", reference());
         f.write("JANSEN.GEG", results_of("JANSEN"));
         f.elsewhere.write("DATASORT.ASC", "");
         // A linked index is reported like a linked results file, yet the overview is still made
         // and JANSEN still counts.
         f.link("DATASORT.ASC", f.elsewhere / "DATASORT.ASC");
     },
     0,
     {"Klasoverzicht van 1 leerling geschreven in {DIR}/overzicht:", "Niet meegeteld:",
      "  DATASORT.ASC is geen gewoon bestand (een koppeling naar een ander bestand, een map of een apparaat) en is "
      "niet gelezen."},
     1},
    {"a file name that would forge a line of the report",
     [](const Folder& f) {
         f.write("MEETGEGE.VES", reference());
         f.write("JANSEN.GEG", results_of("JANSEN"));
         // The escape character and the newline must each come out as "?". Printed raw, the
         // newline would make the rest of the name look like a separate line of the report.
         f.write("X\x1b[31m\nReferentiewaarde controleren: maat 5.GEG", "X\r\n 12.50\r\n");
     },
     0,
     {"Klasoverzicht van 1 leerling geschreven in {DIR}/overzicht:", "Niet meegeteld:",
      "  X?[31m?Referentiewaarde controleren: maat 5.GEG houdt te vroeg op: er ontbreken maten."},
     1},
    {"no reference values",
     [](const Folder& f) { f.write("JANSEN.GEG", results_of("JANSEN")); },
     1,
     {"velmorante: het klasoverzicht is niet gemaakt: zonder de referentiewaarden (MEETGEGE.VES) kunnen de maten "
      "niet beoordeeld worden.",
      "Niet meegeteld:", "  MEETGEGE.VES ontbreekt in de klasmap.", kNothing},
     -1},
    {"a symlinked reference values file",
     [](const Folder& f) {
         f.elsewhere.write("MEETGEGE.VES", reference());
         // Unlike a linked results file, this one stops the whole overview, since no measure can
         // be judged without the reference values.
         f.link("MEETGEGE.VES", f.elsewhere / "MEETGEGE.VES");
         f.write("JANSEN.GEG", results_of("JANSEN"));
     },
     1,
     {"velmorante: het klasoverzicht is niet gemaakt: zonder de referentiewaarden (MEETGEGE.VES) kunnen de maten "
      "niet beoordeeld worden.",
      "Niet meegeteld:",
      "  MEETGEGE.VES is geen gewoon bestand (een koppeling naar een ander bestand, een map of een apparaat) en "
      "is niet gelezen.",
      kNothing},
     -1},
    {"a symlink in the place of the folder overzicht",
     [](const Folder& f) {
         f.write("MEETGEGE.VES", reference());
         f.write("JANSEN.GEG", results_of("JANSEN"));
         // The link leads to a real folder, so a program that followed it could write there; the
         // listing of `elsewhere` would show that.
         f.link("overzicht", f.elsewhere.path());
     },
     1,
     {"velmorante: het klasoverzicht is niet gemaakt: in {DIR}/overzicht kan niet geschreven worden: iets anders "
      "dan een map heet daar \"overzicht\".",
      kNothing},
     -1},
};

class BadClassFolder : public testing::TestWithParam<Case> {};

TEST_P(BadClassFolder, SaysWhatItLeftOutAndWritesNothingElse) {
    const Case& c = GetParam();
    ScratchFolder class_folder, elsewhere;
    c.make(Folder{class_folder, elsewhere});
    Runner runner;
    runner.use_class_folder(class_folder.path());
    std::filesystem::path folder = class_folder.path();
    // Taken after the case has built its folder and before the program runs, so any difference
    // later is the program's doing.
    auto before = listing(folder);
    auto outside = listing(elsewhere.path());
    RunResult r = runner.run_program({"--class-overview", folder.string()});
    EXPECT_EQ(r.status, c.status) << r.standard_output << r.standard_error;
    // A finished overview is told on standard output and a refusal on standard error; the other
    // stream must stay empty.
    std::string told = c.status == 0 ? r.standard_output : r.standard_error;
    std::string expected;
    for (std::string line : c.said) {
        // Works on a copy of the line, as the cases are constant, and replaces one {DIR} a line; 5
        // is the length of that mark.
        if (size_t at = line.find("{DIR}"); at != std::string::npos) line.replace(at, 5, folder.string());
        expected += line + "\n";
    }
    if (c.status == 0) {
        EXPECT_EQ(r.standard_error, "");
        // The four names follow the first line.
        std::string first = expected.substr(0, expected.find('\n') + 1);
        // Stops the test here if the first line differs, as the checks below count from it.
        ASSERT_EQ(told.substr(0, first.size()), first);
        size_t names_end = told.find("Niet meegeteld:");
        // Five line ends: the first line and the four file names. The names themselves are not
        // compared; from "Niet meegeteld:" on, the text must match exactly.
        EXPECT_EQ(std::count(told.begin(), told.begin() + static_cast<long>(names_end), '\n'), 5) << told;
        EXPECT_EQ(told.substr(names_end), expected.substr(first.size()));
    } else {
        EXPECT_EQ(told, expected);
        EXPECT_EQ(r.standard_output, "");
    }
    auto after = listing(folder);
    int written = 0;
    for (const auto& [name, status] : after) {
        // Looking with count first matters: before[name] on a new name would insert it and spoil
        // the size comparison below.
        if (before.count(name)) {
            EXPECT_EQ(before[name], status) << name << " changed";
        } else {
            // rfind from position 0 can only match at the start, so this accepts overzicht itself
            // and whatever lies below it.
            EXPECT_EQ(name.rfind("overzicht", 0), 0u) << name << " written outside overzicht";
            ++written;
        }
    }
    // The loop sees only names that still exist. A deleted file shows up here: with 3 names
    // before, 5 written and 1 lost, there are 7 and not 8.
    EXPECT_EQ(after.size(), before.size() + static_cast<size_t>(written));
    EXPECT_EQ(written, c.pupils_counted < 0 ? 0 : 5) << "the folder and its four files";
    EXPECT_EQ(listing(elsewhere.path()), outside) << "nothing outside the class folder";
    if (c.pupils_counted < 0) return;
    for (const auto& [name, status] : after) {
        // The name is matched by its ending, since other characters precede it.
        if (name.find("_leerlingen.csv") == std::string::npos) continue;
        std::string csv = read_file(folder / name);
        // One line end for the heading and one for each pupil, so 2 for a single pupil.
        EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + c.pupils_counted);
        // The line break in front makes JANSEN the start of a row below the heading, not a word
        // somewhere inside one.
        EXPECT_NE(csv.find("\r\nJANSEN;"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadClassFolder, testing::ValuesIn(kCases));

}  // namespace
}  // namespace vm::test
