// class_folder, the menu start's folder: read from the system's file (and
// only there among the trusted files) or the account's own, which holds
// nothing else; and how a settings error tells where it is and how to mend it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "services/settings/personal_settings.h"
#include "services/settings/settings.h"
#include "support/scratch_folder.h"

namespace vm {
namespace {

// The error the call raises; nullopt when it raises none.
template <typename Call>
std::optional<SettingsError> error_of(Call call) {
    // Only a SettingsError is caught. Any other exception leaves this function and fails the test
    // that called it.
    try {
        call();
    } catch (const SettingsError& e) {
        return e;
    }
    return std::nullopt;
}

// Sets an environment variable for the test's length (nullptr: unsets it).
class Variable {
public:
    Variable(const char* name, const char* value) : name_(name) {
        // The old value is copied before the variable changes, because setenv and unsetenv may
        // invalidate the pointer getenv returned.
        if (const char* was = std::getenv(name)) was_ = was;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty was_ means the variable did not exist, so it is unset again; a variable that
    // existed with an empty value gets that empty value back.
    ~Variable() { was_ ? ::setenv(name_, was_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, and the destructor still uses it, so the name must outlive this
    // object. The tests pass string literals.
    const char* name_;
    std::optional<std::string> was_;
};

// The tests load a file in two ways: through system_like(), where class_folder is allowed, or by
// its bare path, which makes it a class folder's own settings, where it is refused.
class ClassFolderSettings : public testing::Test {
protected:
    // A place that may name the class folder, as the system's does, here
    // in a folder the test may write.
    SettingsPlace system_like() const { return SettingsPlace{folder.path(), kClassFolderTrust, "system.ini", true}; }

    test::ScratchFolder folder;
};

TEST_F(ClassFolderSettings, TheSystemsFileNamesItWithItsLineAndAClassFoldersFileMayNot) {
    folder.write("system.ini", "# alle pc's van lokaal 12\nclass_folder = /mnt/school/klas3b\n");
    std::optional<ClassFolderSetting> set = Settings::load(system_like()).class_folder();
    ASSERT_TRUE(set);
    EXPECT_EQ(set->folder, "/mnt/school/klas3b");
    EXPECT_EQ(set->file, (folder / "system.ini").string());
    EXPECT_EQ(set->line, 2);
    EXPECT_EQ(set->path("/home/leraar"), "/mnt/school/klas3b");
    // A file that does not exist is no error: it loads as settings without a class folder.
    EXPECT_FALSE(Settings::load(folder / "missing.ini").class_folder());

    folder.write("velmorante.ini", "class_folder = /mnt/school/klas3b\n");
    std::optional<SettingsError> e = error_of([&] { Settings::load(folder / "velmorante.ini"); });
    ASSERT_TRUE(e);
    EXPECT_EQ(std::string(e->what()),
              (folder / "velmorante.ini").string() + ", line 1: class_folder is not set in a class folder's settings");
}

TEST_F(ClassFolderSettings, AFolderIsAFullPathOrOneInTheHomeFolder) {
    struct Case {
        const char* value;
        const char* folder;  // for the home folder /home/leraar; nullptr: refused
    };
    // A lone ~ becomes the home folder with a slash at its end. The form ~leraar/3b, a shell's way
    // to name another account's home, is refused like any relative path.
    for (Case c : {Case{"/srv/klassen/3b", "/srv/klassen/3b"}, Case{"~/klassen/3b", "/home/leraar/klassen/3b"},
                   Case{"~", "/home/leraar/"}, Case{"klassen/3b", nullptr}, Case{"~leraar/3b", nullptr},
                   Case{"./3b", nullptr}}) {
        folder.write("system.ini", std::string("class_folder = ") + c.value + "\n");
        std::optional<SettingsError> e = error_of([&] {
            // A refused value raises its error before the comparison, so c.folder is compared only
            // for the values that are accepted.
            EXPECT_EQ(Settings::load(system_like()).class_folder()->path("/home/leraar"), c.folder) << c.value;
        });
        EXPECT_EQ(e.has_value(), c.folder == nullptr) << c.value;
        if (e) {
            EXPECT_NE(std::string(e->what()).find(", line 1: class_folder must name a folder by its full path"),
                      std::string::npos);
        }
    }
}

// One file is rewritten for each step: first two permitted keys, then a bad value, then keys that
// belong elsewhere, and last a folder under the file's name.
TEST_F(ClassFolderSettings, TheOwnFileHoldsPersonalChoicesAlone) {
    std::filesystem::path own = folder / "velmorante.ini";
    folder.write("velmorante.ini", "# mijn keuzes\nscaling = integer\nclass_folder = ~/klassen/3b\n");
    EXPECT_EQ(load_personal_settings(own).scaling, Scaling::Integer);
    std::optional<ClassFolderSetting> set = load_personal_settings(own).class_folder;
    ASSERT_TRUE(set);
    EXPECT_EQ(set->line, 3);
    EXPECT_EQ(set->file, own.string());
    EXPECT_FALSE(load_personal_settings(folder / "none.ini").class_folder) << "a missing file holds none";
    // The value is the Dutch word for sharp. Values are not translated, and the message quotes
    // what was written.
    folder.write("velmorante.ini", "scaling = scherp\n");
    std::optional<SettingsError> bad = error_of([&] { load_personal_settings(own); });
    ASSERT_TRUE(bad) << "a scaling the window has not";
    EXPECT_EQ(std::string(bad->what()), own.string() + ", line 1: scaling must be sharp, integer or nearest, not "
                                                       "\"scherp\"");

    for (const char* key : {"teacher_code", "teacher_access_name", "printer", "printer_format", "colour"}) {
        folder.write("velmorante.ini", "class_folder = ~/klas\n" + std::string(key) + " = x\n");
        std::optional<SettingsError> e = error_of([&] { load_personal_settings(own); });
        ASSERT_TRUE(e) << key;
        EXPECT_EQ(std::string(e->what()), own.string() + ", line 2: " + key +
                                              " cannot be set in your own settings file, which holds only "
                                              "class_folder, scaling");
        EXPECT_EQ(e->line(), 2);
    }
    // The file has to go first, since a directory cannot be created over it. Unlike a file that
    // does not exist, a directory under that name is an error.
    std::filesystem::remove(own);
    std::filesystem::create_directory(own);
    EXPECT_TRUE(error_of([&] { load_personal_settings(own); })) << "a folder in its place";
}

// An unset, empty or relative XDG_CONFIG_HOME falls back to .config in the home folder. A full
// path is enough without a home folder; with neither, there is no file to name.
TEST(PersonalSettingsFile, IsInXdgConfigHomeWhenThatIsAFullPathElseInTheHomeFolder) {
    struct Case {
        const char* config_home;
        std::optional<std::filesystem::path> home;
        std::optional<std::filesystem::path> file;
    };
    for (const Case& c : {Case{nullptr, "/home/jan", "/home/jan/.config/velmorante/velmorante.ini"},
                          Case{"", "/home/jan", "/home/jan/.config/velmorante/velmorante.ini"},
                          Case{"instellingen", "/home/jan", "/home/jan/.config/velmorante/velmorante.ini"},
                          Case{"/etc/xdg-jan", "/home/jan", "/etc/xdg-jan/velmorante/velmorante.ini"},
                          Case{"/etc/xdg-jan", std::nullopt, "/etc/xdg-jan/velmorante/velmorante.ini"},
                          Case{nullptr, std::nullopt, std::nullopt}}) {
        // Constructed anew in each round, so the variable has its old value back before the next
        // case sets it.
        Variable config_home("XDG_CONFIG_HOME", c.config_home);
        EXPECT_EQ(personal_settings_file(c.home), c.file) << (c.config_home ? c.config_home : "unset");
    }
}

TEST(PersonalSettingsFile, TheHomeFolderIsHomeOrTheAccountDatabasesWhenHomeIsUnsetOrEmpty) {
    std::optional<std::filesystem::path> database;
    {
        // HOME is unset only inside this block, so that the answer can come from nowhere but the
        // account database. It is the yardstick for the empty HOME below.
        Variable home("HOME", nullptr);
        database = home_folder();
    }
    ASSERT_TRUE(database) << "the test's account has a home folder in the database";
    Variable empty("HOME", "");
    EXPECT_EQ(home_folder(), database);
    // Two Variables now hold HOME at once. They are destroyed in reverse order: this one puts back
    // the empty value, then the one before it restores the original.
    Variable set("HOME", "/tmp/thuis");
    EXPECT_EQ(home_folder(), std::filesystem::path("/tmp/thuis"));
}

// What the display shows for a settings error: the file, the line and what
// is wrong there, how to mend it, and the end.
TEST_F(ClassFolderSettings, ASettingsErrorsScreenNamesTheFileTheLineAndTheRemedy) {
    folder.write("velmorante.ini", "printer = spool:printer\nprinter_format = PDF\n");
    std::optional<SettingsError> e = error_of([&] { Settings::load(folder / "velmorante.ini"); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->screen_lines(),
              (std::vector<std::string>{"The courseware's settings cannot be used.", "",
                                        "File: " + (folder / "velmorante.ini").string(),
                                        "Line 2: printer_format must be pdf or text", "", "How to mend it:",
                                        "Write printer_format = pdf or printer_format = text.", "",
                                        "The courseware stops. Press a key."}));
    // A remedy's command stands on a line of its own; no line, no "Line".
    folder.write("velmorante.ini", std::string(kMostSettingsBytes + 1, '#'));
    e = error_of([&] { Settings::load(folder / "velmorante.ini"); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->screen_lines().at(3), "What is wrong: larger than 64 KiB, which no settings file is");
    SettingsError secret((folder / "velmorante.ini").string(), 1, {"teacher_code is not a password hash"},
                         {"Remove the line and set it with:\n    velmorante --set-teacher-code"});
    std::vector<std::string> lines = secret.screen_lines();
    // Rows 0 to 5 are the title, a blank, the file, the line, a blank and "How to mend it:", so
    // the remedy starts at 6. Its newline splits it in two rows and the indent of the command is
    // kept.
    EXPECT_EQ(std::vector(lines.begin() + 6, lines.begin() + 8),
              (std::vector<std::string>{"Remove the line and set it with:", "    velmorante --set-teacher-code"}));
}

}  // namespace
}  // namespace vm
