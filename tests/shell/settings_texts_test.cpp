// The settings' keys and the printer's forms are written once, in their
// tables: the help, the commented velmorante.ini of a new class folder and
// the settings errors are made from them, and the README and the manual
// pages, written by hand, are held to them here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>
#include <set>
#include <sstream>

#include "services/printer/printer_setting.h"
#include "services/settings/setting_keys.h"
#include "services/settings/settings.h"
#include "support/program_texts.h"
#include "support/runner.h"

namespace vm::test {
namespace {

const std::filesystem::path kSource = VM_SOURCE_DIR;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The hand-written documents that explain the settings, with the language
// their placeholders are in.
struct Document {
    std::filesystem::path file;
    bool english;
};

std::vector<Document> documents() {
    std::vector<Document> found = {{kSource / "README.md", false}};
    for (const char* folder : {"assets/install", "debian", "docs"}) {
        std::error_code none;
        for (const auto& entry : std::filesystem::directory_iterator(kSource / folder, none)) {
            std::string name = entry.path().filename().string();
            if (std::regex_match(name, std::regex(R"(velmorante(\.nl)?\.[16](\.in)?)")))
                found.push_back({entry.path(), name.find(".nl.") == std::string::npos});
        }
    }
    return found;
}

// Manual pages escape their hyphens.
std::string plain(std::string text) {
    for (size_t at; (at = text.find("\\-")) != std::string::npos;) text.erase(at, 1);
    return text;
}

TEST(SettingsTexts, TheManualPagesAndTheReadmeNameEveryKeyAndEveryPrinterForm) {
    std::vector<Document> all = documents();
    ASSERT_GE(all.size(), 3u) << "the README and both manual pages";
    for (const Document& document : all) {
        std::string text = plain(read_file(document.file));
        for (const SettingKey& key : kSettingKeys) EXPECT_TRUE(contains(text, std::string(key.key))) << document.file << ": " << key.key;
        for (const PrinterForm& form : kPrinterForms) {
            std::string named = document.english ? form_text(form) : std::string(form.prefix);
            EXPECT_TRUE(contains(text, named)) << document.file << " does not name " << named;
        }
    }
}

// Every "key = value" a document shows is a key of the table, and every
// printer it shows is one the setting takes.
TEST(SettingsTexts, EverySettingTheDocumentsShowIsOneTheProgramTakes) {
    std::set<std::string> keys;
    for (const SettingKey& key : kSettingKeys) keys.insert(std::string(key.key));
    std::regex setting(R"((?:^|[`\s])([a-z_]+) = ([^`\n]*))");
    int printers = 0;
    for (const Document& document : documents()) {
        std::string text = plain(read_file(document.file));
        for (std::sregex_iterator it(text.begin(), text.end(), setting), end; it != end; ++it) {
            std::string key = (*it)[1], value = (*it)[2];
            if (key == "umask" || key == "key" || key == "sleutel") continue;  // pam_umask's line; the form itself
            EXPECT_TRUE(keys.count(key)) << document.file << " shows an unknown key: " << it->str();
            if (key != "printer" || contains(value, "NAAM") || contains(value, "OPDRACHT") || contains(value, "QUEUE"))
                continue;
            PrinterSetting printer;
            EXPECT_TRUE(printer.set_destination(value)) << document.file << " shows a printer the program refuses: " << value;
            ++printers;
        }
    }
    EXPECT_GE(printers, 2) << "the README and the manual pages show a school's printer";
}

// The README's table of the keys says which files may hold each, as the program's table does.
TEST(SettingsTexts, TheReadmesTableOfKeysIsTheProgramsTable) {
    std::string readme = read_file(kSource / "README.md");
    std::regex row(R"(\n\| `([a-z_]+)` \| ((?:klasmap|systeem|eigen)(?:, (?:klasmap|systeem|eigen))*) \|)");
    std::vector<std::string> rows;
    for (std::sregex_iterator it(readme.begin(), readme.end(), row), end; it != end; ++it) {
        std::string key = (*it)[1], files = (*it)[2];
        auto entry = std::find_if(kSettingKeys.begin(), kSettingKeys.end(), [&](const SettingKey& k) { return k.key == key; });
        ASSERT_NE(entry, kSettingKeys.end()) << key;
        rows.push_back(key);
        unsigned said = 0;
        if (contains(files, "klasmap")) said |= kClassFolderFile;
        if (contains(files, "systeem")) said |= kSystemFile;
        if (contains(files, "eigen")) said |= kPersonalFile;
        EXPECT_EQ(said, entry->files) << key << ": " << files;
    }
    std::vector<std::string> keys;
    for (const SettingKey& key : kSettingKeys) keys.push_back(std::string(key.key));
    EXPECT_EQ(rows, keys) << "the README's table has every key, in the table's order";
}

TEST(SettingsTexts, TheHelpListsEveryKeyFromTheTableInBothLanguages) {
    for (const char* language : {"en", "nl"}) {
        std::string help = help_in(language);
        std::vector<std::string> lines = lines_of(help);
        for (const SettingKey& key : kSettingKeys) {
            std::string lead = "  " + std::string(key.key) + " ";
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(lead, 0) == 0; }))
                << language << ": no line for " << key.key << "\n" << help;
        }
        for (const PrinterForm& form : kPrinterForms)
            EXPECT_TRUE(contains(help, std::string(form.prefix))) << language << ": " << form.prefix;
    }
}

// The commented settings file of a shared class folder explains every key a
// class folder may set, names both CUPS and a command, recommends the CUPS
// queue as the help and the README do, and sets nothing.
TEST(SettingsTexts, TheNewClassFoldersSettingsFileExplainsEveryKeyAndSetsNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "sharing with a group one is not in needs root";
    Runner runner;
    runner.use_environment({"LANGUAGE=en"});
    RunResult r = runner.run_program({"--new-class", "klas", "--group", "0"});
    ASSERT_EQ(r.status, 0) << r.standard_error;
    std::filesystem::path file = runner.folder() / "klas" / "velmorante.ini";
    std::string text = read_file(file);
    for (const std::string& line : lines_of(text)) {
        EXPECT_EQ(line.substr(0, 1), "#") << line;
        EXPECT_LE(line.size(), 78u) << line;
    }
    for (const SettingKey& key : kSettingKeys)
        EXPECT_EQ(contains(text, "# " + std::string(key.key) + " "), (key.files & kClassFolderFile) != 0) << key.key;
    for (const char* named : {"cups:QUEUE", "command:COMMAND", "spool:FOLDER", "#printer = cups:lokaal12\n"})
        EXPECT_TRUE(contains(text, named)) << named << " not in\n" << text;
    EXPECT_NO_THROW(Settings::load(file));
    // --new-class recommends the same.
    EXPECT_TRUE(contains(r.standard_output, "printer = " + std::string(kRecommendedPrinterExample) + "\n"))
        << r.standard_output;
    EXPECT_TRUE(contains(r.standard_output, "command:COMMAND")) << r.standard_output;
}

// A printer the setting does not take is answered with every form it takes.
TEST(SettingsTexts, TheSettingsErrorsNameTheTablesFormsAndKeys) {
    Runner runner;
    runner.use_environment({"LANGUAGE=en"});
    runner.write_file("velmorante.ini", "printer = lpt1\n");
    RunResult printer = runner.run("4");
    EXPECT_EQ(printer.status, 2);
    EXPECT_TRUE(contains(printer.standard_error, "printer must be one of " + printer_forms_list())) << printer.standard_error;
    for (const PrinterForm& form : kPrinterForms) EXPECT_TRUE(contains(printer_forms_list(), form_text(form)));
    runner.write_file("velmorante.ini", "colour = red\n");
    RunResult key = runner.run("4");
    EXPECT_EQ(key.status, 2);
    EXPECT_TRUE(contains(key.standard_error, "(known: " + known_keys(kClassFolderFile) + ")")) << key.standard_error;
    for (const SettingKey& k : kSettingKeys)
        EXPECT_EQ(contains(known_keys(kClassFolderFile), std::string(k.key)), (k.files & kClassFolderFile) != 0);
}

}  // namespace
}  // namespace vm::test
