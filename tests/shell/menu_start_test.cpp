// The start from the desktop menu: the installed desktop entry's command,
// run with the headless runner's options after it in a scratch home, works
// in the class folder it chooses (~/Velmorante, made on the first start, or
// the one class_folder names) and refuses an own settings file that holds
// anything but personal choices.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "results/class_folder.h"
#include "support/installation.h"
#include "support/measuring_lesson_keys.h"
#include "support/private_mounts.h"
#include "support/runner.h"
#include "support/settings_files.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const Installation& installed() {
    static const Installation installation;
    return installation;
}

// From the main menu to lesson 3's name entry (snapshot "name"), through the
// lesson and its saving, back to the main menu and out.
std::string saved_lesson() {
    const std::string lesson = known_lesson_keys();
    if (lesson.rfind(kStartLessonThree, 0) != 0) throw std::logic_error("the known lesson starts elsewhere");
    return kStartLessonThree + "<snap name>" + lesson.substr(kStartLessonThree.size()) + kCloseTheLessonAndStop;
}

std::string with_home(std::string text, const std::filesystem::path& home) {
    for (size_t at; (at = text.find("{home}")) != std::string::npos;) text.replace(at, 6, home.string());
    return text;
}

class MenuStart : public testing::Test {
protected:
    MenuStart() {
        std::filesystem::create_directory(home());
        runner.use_program(command.at(0));
    }

    std::filesystem::path home() const { return runner.folder() / "thuis"; }
    std::filesystem::path own_settings() const { return home() / ".config/velmorante/velmorante.ini"; }
    void write(const std::filesystem::path& file, const std::string& text) const {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << with_home(text, home());
    }
    // A class folder as --new-class leaves it.
    void make_class_folder(const std::filesystem::path& folder) const {
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(installed().share() / "velmorante/MEETGEGE.VES", folder / "MEETGEGE.VES");
    }

    // The menu's command, the headless runner's options after it; HOME is the
    // scratch home and XDG_CONFIG_HOME unset, unless `environment` says otherwise.
    RunResult start(const std::string& keys, std::vector<std::string> environment = {}) {
        runner.write_file("keys.txt", keys);
        std::vector<std::string> options(command.begin() + 1, command.end());
        options.insert(options.end(), {"--headless", "--keys", (runner.folder() / "keys.txt").string(), "--snapshots",
                                       runner.snapshots().string()});
        environment.insert(environment.begin(), {"HOME=" + home().string(), "XDG_CONFIG_HOME"});
        runner.use_environment(environment);
        return runner.run_program(options);
    }

    // The lesson was saved in `folder`, and nowhere else.
    void expect_saved_in(const std::filesystem::path& folder, const RunResult& r) const {
        ASSERT_EQ(r.status, 0) << r.standard_error;
        EXPECT_EQ(runner.snapshot("name").text_at(5, 5, 22), "Wat is jouw achternaam");
        EXPECT_TRUE(any_case(folder, "JANSEN.GEG")) << folder;
        EXPECT_TRUE(any_case(folder, "DATASORT.ASC")) << folder;
        EXPECT_FALSE(any_case(runner.folder(), "JANSEN.GEG")) << "saved in the folder it was started in";
    }

    Runner runner;  // its folder is the one the menu starts in
    std::vector<std::string> command = installed().desktop_command();
};

struct FolderCase {
    const char* what;
    const char* own_settings;  // nullptr: none
    const char* made;          // a class folder made beforehand, in the home folder
    const char* used;          // the folder the lesson is saved in, in the home folder
    bool in_config_home = false;  // the own file under XDG_CONFIG_HOME
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.what; }

class MenuStartFolder : public MenuStart, public testing::WithParamInterface<FolderCase> {};

TEST_P(MenuStartFolder, SavesTheLessonInTheFolderItChooses) {
    const FolderCase& c = GetParam();
    if (c.made[0]) make_class_folder(home() / c.made);
    std::vector<std::string> environment;
    if (c.own_settings && c.in_config_home) {
        write(runner.folder() / "instellingen/velmorante/velmorante.ini", c.own_settings);
        environment.push_back("XDG_CONFIG_HOME=" + (runner.folder() / "instellingen").string());
    } else if (c.own_settings) {
        write(own_settings(), c.own_settings);
    }
    RunResult r = start(saved_lesson(), environment);
    expect_saved_in(home() / c.used, r);
    EXPECT_EQ(std::filesystem::exists(home() / "Velmorante"), std::string(c.used) == "Velmorante");
    EXPECT_EQ(read_file(home() / c.used / "MEETGEGE.VES"), read_file(installed().share() / "velmorante/MEETGEGE.VES"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuStartFolder,
    testing::Values(FolderCase{"WithoutSettingsItsOwnFolderMadeOnTheFirstStart", nullptr, "", "Velmorante"},
                    FolderCase{"TheOwnFilesFolderInTheHomeFolder", "class_folder = ~/klassen/3b\n", "klassen/3b",
                               "klassen/3b"},
                    FolderCase{"TheOwnFilesFolderByItsFullPath", "# de klas van dit jaar\nclass_folder = {home}/3b\n",
                               "3b", "3b"},
                    FolderCase{"TheOwnFileUnderXdgConfigHome", "class_folder = ~/klassen/3b\n", "klassen/3b",
                               "klassen/3b", true},
                    FolderCase{"AScalingLeavesTheFolderAlone", "scaling = integer\n", "", "Velmorante"}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.what); });

// The runner's paths given relative to the folder it is started in are read
// and written there, not in the class folder it moves to, where a pupil may
// have put a key script or a symlink in a snapshot's place.
TEST_F(MenuStart, RelativePathsOfTheCommandLineAreTheCallersFolders) {
    make_class_folder(home() / "Velmorante");
    std::filesystem::create_directories(home() / "Velmorante/snaps");
    std::filesystem::create_symlink(runner.folder() / "precious", home() / "Velmorante/snaps/name.png.part");
    runner.write_file("precious", "the teacher's");
    std::ofstream(home() / "Velmorante/keys.txt") << "3PLANTED<enter>J";
    runner.write_file("keys.txt", saved_lesson());
    std::vector<std::string> options(command.begin() + 1, command.end());
    options.insert(options.end(), {"--headless", "--keys", "keys.txt", "--snapshots", "snaps"});
    runner.use_environment({"HOME=" + home().string(), "XDG_CONFIG_HOME"});
    RunResult r = runner.run_program(options);
    ASSERT_EQ(r.status, 0) << r.standard_error;
    EXPECT_TRUE(std::filesystem::exists(runner.folder() / "snaps/name.png")) << "the snapshots in the caller's folder";
    EXPECT_TRUE(any_case(home() / "Velmorante", "JANSEN.GEG")) << "the caller's keys, saved in the class folder";
    EXPECT_FALSE(any_case(home() / "Velmorante", "PLANTED.GEG"));
    EXPECT_EQ(read_file(runner.folder() / "precious"), "the teacher's");
}

TEST_F(MenuStart, AStartFromATerminalKeepsTheFolderItIsStartedIn) {
    runner.install_class_files();
    runner.use_environment({"HOME=" + home().string()});
    RunResult r = runner.run(saved_lesson());
    ASSERT_EQ(r.status, 0) << r.standard_error;
    EXPECT_TRUE(any_case(runner.folder(), "JANSEN.GEG"));
    EXPECT_FALSE(std::filesystem::exists(home() / "Velmorante"));
}

struct RefusalCase {
    const char* what;
    const char* own_settings;
    const char* message;  // after the file's name on standard error
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class MenuStartRefusal : public MenuStart, public testing::WithParamInterface<RefusalCase> {};

// The own file is every pupil's too: a code or a printer there would give
// a pupil the teacher's power. Nothing runs, nothing is made.
TEST_P(MenuStartRefusal, StopsWithTheFileAndLineBeforeAnythingIsMade) {
    const RefusalCase& c = GetParam();
    write(own_settings(), c.own_settings);
    RunResult r = start("<snap first>" + saved_lesson());
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.standard_error, "velmorante: " + own_settings().string() + with_home(c.message, home())))
        << r.standard_error;
    EXPECT_FALSE(std::filesystem::exists(runner.snapshots() / "first.txt")) << "the headless runner showed it";
    EXPECT_FALSE(std::filesystem::exists(home() / "Velmorante"));
    EXPECT_FALSE(std::filesystem::exists(runner.folder() / "gedrukt"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuStartRefusal,
    testing::Values(
        RefusalCase{"ATeacherCode", "teacher_code = $argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA\n",
                    ", line 1: teacher_code cannot be set in your own settings file"},
        RefusalCase{"APrinter", "class_folder = ~/klas\nprinter = command:touch {home}/../gedrukt\n",
                    ", line 2: printer cannot be set in your own settings file"},
        RefusalCase{"AnAccessName", "# mijn keuzes\n\nteacher_access_name = VORK\n",
                    ", line 3: teacher_access_name cannot be set in your own settings file"},
        RefusalCase{"AFolderThatIsNoFullPath", "class_folder = klassen/3b\n",
                    ", line 1: class_folder must name a folder by its full path"},
        RefusalCase{"AFolderThatIsNotThere", "class_folder = ~/weg\n", ", line 1: the class folder {home}/weg is not there"},
        RefusalCase{"AMalformedLine", "class_folder ~/klas\n", ", line 1: expected \"key = value\""}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.what); });

TEST_F(MenuStart, AnOwnFolderThatCannotBeMadeIsNamedWithTheReason) {
    std::filesystem::remove(home());
    runner.write_file("thuis", "a file where the home folder should be");
    RunResult r = start(saved_lesson());
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.standard_error,
                         "velmorante: the class folder " + (home() / "Velmorante").string() + " cannot be made: "))
        << r.standard_error;
}

// The folder a user chooses is a class folder like any other: its settings
// file counts only when no pupil could have written it.
TEST_F(MenuStart, AFolderTheOwnFileChoosesIsJudgedByTheTrustRules) {
    make_class_folder(home() / "gedeeld");
    lay_settings_file(home() / "gedeeld/velmorante.ini", "printer = command:touch " + home().string() + "/gedrukt\n",
                      kPupil, 0644);
    write(own_settings(), "class_folder = ~/gedeeld\n");
    RunResult r = start("<snap first>" + saved_lesson());
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.standard_error, (home() / "gedeeld/velmorante.ini").string() + ": not trusted"))
        << r.standard_error;
    EXPECT_TRUE(contains(screen_text(runner.snapshot("first")), "niet te vertrouwen"));
    EXPECT_FALSE(std::filesystem::exists(home() / "gedrukt"));
}

// HOME unset or empty: the account database's home folder, here root's
// under an empty file system of the test's own.
TEST_F(MenuStart, WithoutHomeItTakesTheAccountsHomeFolder) {
    PrivateMounts mounts;
    if (!mounts.available()) GTEST_SKIP() << mounts.reason();
    passwd* account = ::getpwuid(::geteuid());
    ASSERT_NE(account, nullptr);
    std::filesystem::path database_home = account->pw_dir;
    ASSERT_TRUE(std::filesystem::is_directory(database_home)) << database_home;
    for (const char* home_variable : {"HOME", "HOME="}) {
        mounts.mount_small_disk(database_home, 1 << 20);
        RunResult r = start(saved_lesson(), {home_variable});
        expect_saved_in(database_home / "Velmorante", r);
        mounts.unmount_last();
    }
}

TEST_F(MenuStart, AnAccountWithoutAHomeFolderIsToldWhatToDo) {
    runner.use_program(VM_PROGRAM);  // one that other accounts may run
    runner.use_account(Account{kPupil, kPupil, {}});
    RunResult r = start(saved_lesson(), {"HOME"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.standard_error, "velmorante: no home folder is known for this account")) << r.standard_error;
}

// The system's class_folder points every account of a PC at one class
// folder; an account's own setting goes before it.
TEST_F(MenuStart, TheSystemsClassFolderServesEveryAccountUnlessItsOwnFileNamesOne) {
    PrivateMounts mounts;
    if (!mounts.available()) GTEST_SKIP() << mounts.reason();
    const std::filesystem::path system_folder = "/etc/velmorante";
    if (::mkdir(system_folder.c_str(), 0755) != 0 && errno != EEXIST)
        GTEST_SKIP() << "no folder to mount on at " << system_folder << ": " << std::strerror(errno);
    mounts.mount_small_disk(system_folder, 1 << 20);
    std::filesystem::path shared = runner.folder() / "school/klas3b";
    make_class_folder(shared);
    make_class_folder(home() / "eigen");
    lay_settings_file(system_folder / "velmorante.ini", "class_folder = " + shared.string() + "\n", 0);
    expect_saved_in(shared, start(saved_lesson()));
    std::filesystem::remove(any_case(shared, "JANSEN.GEG").value());
    write(own_settings(), "class_folder = ~/eigen\n");
    expect_saved_in(home() / "eigen", start(saved_lesson()));
    EXPECT_FALSE(any_case(shared, "JANSEN.GEG"));
}

}  // namespace
}  // namespace vm::test
