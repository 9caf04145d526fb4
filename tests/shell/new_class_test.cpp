// velmorante --new-class DIR: a class folder in one step, never over data.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "services/printer/printer_setting.h"
#include "services/settings/settings.h"
#include "support/runner.h"

namespace vm::test {
namespace {

// Reads the class file from the build tree, so the tests compare against what the build provides
// and keep no copy of the values here.
std::string shipped_reference_values() {
    return read_file(std::filesystem::path(VM_BUILD_DIR) / "class-files" / "MEETGEGE.VES");
}

// The folder asked for lies inside another that the test does not make first, and its name holds a
// space, so both making parents and quoting the path are put to the test.
TEST(NewClass, MakesTheFolderWithTheShippedReferenceValuesAndSaysWhatNext) {
    Runner runner;
    RunResult r = runner.run_program({"--new-class", "school/klas 3b"});
    ASSERT_EQ(r.status, 0) << r.standard_error;
    std::filesystem::path klas = runner.folder() / "school" / "klas 3b";
    EXPECT_EQ(read_file(klas / "MEETGEGE.VES"), shipped_reference_values());
    EXPECT_FALSE(std::filesystem::exists(klas / "VELMORLO.BIN")) << "the picture stays with the courseware";
    // The path stands in single quotes because a shell would otherwise split "klas 3b" into two
    // arguments to cd.
    std::string in_folder = "cd '" + klas.string() + "' && velmorante";
    // The commands are expected with their line ends. Without "\n" the bare start command would
    // also be found inside the two longer lines that add an option to it.
    for (const std::string& said : std::vector<std::string>{
             "De klasmap " + klas.string() + " is klaar.\n", "MEETGEGE.VES met de maten van het werkstuk staat erin.",
             in_folder + "\n", in_folder + " --set-teacher-code\n", in_folder + " --set-teacher-access-name\n",
             "Afdrukken komen in de map printer"})
        EXPECT_NE(r.standard_output.find(said), std::string::npos) << said << " not in\n" << r.standard_output;
}

// The values file is there in lower case on purpose: the command has to recognise it as
// MEETGEGE.VES whatever its case, or a second file would appear beside it on a case-sensitive file
// system.
TEST(NewClass, NeverReplacesAReferenceValuesFileOrAnythingElseThere) {
    Runner runner;
    std::filesystem::create_directory(runner.folder() / "klas");
    runner.write_file("klas/meetgege.ves", " 12.50\r\n");
    runner.write_file("klas/DATASORT.ASC", "*JANSEN");
    RunResult r = runner.run_program({"--new-class", "klas"});
    ASSERT_EQ(r.status, 0) << r.standard_error;
    EXPECT_EQ(read_file(runner.folder() / "klas" / "meetgege.ves"), " 12.50\r\n");
    EXPECT_EQ(read_file(runner.folder() / "klas" / "DATASORT.ASC"), "*JANSEN");
    // Only regular files are counted, so a subfolder would not change the total. A duplicate under
    // another spelling would raise it to 3.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(runner.folder() / "klas"))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2u) << "no MEETGEGE.VES beside meetgege.ves, no datasort.asc beside DATASORT.ASC";
    EXPECT_NE(r.standard_output.find("MEETGEGE.VES stond er al en is niet veranderd."), std::string::npos)
        << r.standard_output;
}

// Both failures happen while the command is carried out and end with status 1; a command line that
// is itself wrong ends with 2, as the next test expects.
TEST(NewClass, TellsWhatIsWrongWhenItCannot) {
    struct Case {
        const char* name;
        bool without_installed_files;
        const char* folder;
        const char* message;
    };
    // In English: a program without its installed files has no catalogue either.
    for (Case c : {Case{"a file in the way", false, "notes/klas", "velmorante: the class folder notes/klas cannot be"},
                   Case{"no installed values", true, "klas", "the shipped MEETGEGE.VES is not found"}}) {
        Runner runner;
        runner.use_environment({"LANGUAGE=en"});
        // A regular file named notes makes it impossible to create notes/klas below it. The second
        // case asks for klas, so this file does not stand in its way.
        runner.write_file("notes", "a file, not a folder");
        if (c.without_installed_files) runner.use_program_without_installed_files();
        RunResult r = runner.run_program({"--new-class", c.folder});
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_NE(r.standard_error.find(c.message), std::string::npos) << c.name << ": " << r.standard_error;
    }
}

// Wrong command lines: the folder left out, --new-class together with another option such as
// --headless or --set-teacher-code, --group without --new-class, and --group without its value.
TEST(NewClass, TakesAFolderAndRunsOnItsOwn) {
    Runner runner;
    // The first entry spells out its type because the list's element type is deduced from it; the
    // bare braces after it are then converted to the same type.
    for (const std::vector<std::string>& options : {std::vector<std::string>{"--new-class"},
                                                    {"--new-class", "klas", "--headless"},
                                                    {"--set-teacher-code", "--new-class", "klas"},
                                                    {"--group", "4100"},
                                                    {"--new-class", "klas", "--group"}}) {
        RunResult r = runner.run_program(options);
        EXPECT_EQ(r.status, 2) << options.size();
    }
    // One check after the loop is enough, since all the runs share one Runner and so one folder: a
    // klas made by any of them would still be there.
    EXPECT_FALSE(std::filesystem::exists(runner.folder() / "klas"));
}

// A group no one is in: the tests run as root, who may give any.
constexpr gid_t kClassGroup = 4100;

// Uses lstat, so a symbolic link is reported as itself and not as its target. When the path is
// missing the failure is recorded and a zeroed struct returned, because a gtest ASSERT cannot be
// used in a function that returns a value.
struct stat status_of(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) ADD_FAILURE() << "no " << path;
    return st;
}

// Keeps the permission, set-id and sticky bits and drops the file type: a folder's 043775 becomes
// "3775".
std::string mode_text(mode_t mode) {
    std::ostringstream text;
    text << std::oct << (mode & 07777);
    return text.str();
}

// Owner, group and mode of a file or folder of the class folder.
void expect_status(const std::filesystem::path& path, uid_t owner, gid_t group, mode_t mode) {
    struct stat st = status_of(path);
    EXPECT_EQ(st.st_uid, owner) << path;
    EXPECT_EQ(st.st_gid, group) << path;
    // Modes are compared as octal text so that a failure shows 644 against 664 and not decimal
    // numbers.
    EXPECT_EQ(mode_text(st.st_mode), mode_text(mode)) << path;
}

TEST(NewClass, WithAGroupSharesTheFolderTheStandardWay) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a group one is not in needs root";
    struct Case {
        // What is passed to --group, a number in one case and a name in the other; id is the group
        // number both must lead to.
        std::string group;
        gid_t id;
    };
    // The name of group 0 is looked up because it need not be the same on every system.
    group* root_group = ::getgrgid(0);
    ASSERT_NE(root_group, nullptr);
    for (const Case& c : {Case{std::to_string(kClassGroup), kClassGroup}, Case{root_group->gr_name, 0}}) {
        Runner runner;
        RunResult r = runner.run_program({"--new-class", "klas", "--group", c.group});
        ASSERT_EQ(r.status, 0) << r.standard_error;
        std::filesystem::path klas = runner.folder() / "klas";
        // 03775 is 02000 + 01000 + 0775. The set-group-id bit gives new files the folder's group,
        // and the sticky bit keeps members from removing or renaming each other's files although
        // the group may write here.
        expect_status(klas, 0, c.id, 03775);
        expect_status(klas / "MEETGEGE.VES", 0, c.id, 0644);
        expect_status(klas / "velmorante.ini", 0, c.id, 0644);
        // What every pupil adds to is there before any pupil, the teacher's and the group's to write.
        expect_status(klas / "DATASORT.ASC", 0, c.id, 0664);
        EXPECT_EQ(read_file(klas / "DATASORT.ASC"), "");
        expect_status(klas / kDefaultSpoolFolder, 0, c.id, 03775);
        expect_status(klas / "overzicht", 0, c.id, 03775);
        EXPECT_EQ(read_file(klas / "MEETGEGE.VES"), shipped_reference_values());

        std::string settings = read_file(klas / "velmorante.ini");
        std::istringstream lines(settings);
        // With "#" at the start of each line the file explains settings without setting one. An
        // empty line would fail here too, as its first character is missing.
        for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.substr(0, 1), "#") << line;
        // The space after the key names matters: "printer " is not found in "printer_format ", so
        // each needs its own explanation.
        for (const char* key : {"teacher_code ", "teacher_access_name ", "printer ", "printer_format ", "KOLBA", "VORK",
                                "--set-teacher-code", "--set-teacher-access-name"})
            EXPECT_NE(settings.find(key), std::string::npos) << key << " is not explained";
        EXPECT_NE(settings.find("(standaard " + default_printer_text() + ");"), std::string::npos) << settings;
        // Loading the file through Settings shows that it parses and that the built-in KOLBA and
        // VORK still hold.
        Settings loaded = Settings::load(klas / "velmorante.ini");
        EXPECT_TRUE(loaded.is_teacher_code("KOLBA") && loaded.is_teacher_access_name("VORK")) << "nothing is set";

        for (const std::string& said :
             {"De map is van u en van de groep " + c.group + ", met de rechten 3775",
              std::string("velmorante.ini met uitleg over de instellingen staat erin."),
              std::string("geen andere umask")})
            EXPECT_NE(r.standard_output.find(said), std::string::npos) << said << " not in\n" << r.standard_output;
    }
}

// An existing folder gets the same rights and keeps every file; the
// teacher's files, their group and mode, unless another account owns one,
// which the teacher is told.
TEST(NewClass, WithAGroupAdjustsAnExistingFolderAndKeepsItsFiles) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving files another account needs root";
    Runner runner;
    std::filesystem::path klas = runner.folder() / "klas";
    // The spool folder exists beforehand and overzicht does not, so one run covers both adjusting
    // a folder and adding one.
    std::filesystem::create_directories(klas / kDefaultSpoolFolder);
    struct File {
        const char* name;
        const char* contents;
        uid_t owner;
        mode_t mode;
    };
    // Owner 0 is the teacher here, as the command runs as root; 4102 stands for another account.
    // The teacher's two files start with modes that differ from the expected ones, one too wide
    // (0666) and one too narrow (0600).
    const File files[] = {{"meetgege.ves", " 12.50\r\n", 0, 0666},
                          {"DATASORT.ASC", "*JANSEN", 0, 0600},
                          {"velmorante.ini", "# eigen\n", 4102, 0666},
                          {"JANSEN.GEG", "JANSEN\r\n", 4102, 0644}};
    for (const File& f : files) {
        runner.write_file(std::string("klas/") + f.name, f.contents);
        // The owner's number also serves as the group, which is why the untouched files are
        // expected as 4102, 4102 below.
        ASSERT_EQ(::chown((klas / f.name).c_str(), f.owner, f.owner), 0);
        ASSERT_EQ(::chmod((klas / f.name).c_str(), f.mode), 0);
    }
    ASSERT_EQ(::chmod(klas.c_str(), 0700), 0);
    ASSERT_EQ(::chmod((klas / kDefaultSpoolFolder).c_str(), 0755), 0);

    RunResult r = runner.run_program({"--new-class", "klas", "--group", std::to_string(kClassGroup)});
    ASSERT_EQ(r.status, 0) << r.standard_error;
    for (const File& f : files) EXPECT_EQ(read_file(klas / f.name), f.contents) << f.name;
    // Six entries: the four files, the spool folder and overzicht.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(klas), {}), 6) << "no file lost, the folder overzicht added";
    expect_status(klas, 0, kClassGroup, 03775);
    expect_status(klas / "meetgege.ves", 0, kClassGroup, 0644);
    expect_status(klas / "DATASORT.ASC", 0, kClassGroup, 0664);
    expect_status(klas / kDefaultSpoolFolder, 0, kClassGroup, 03775);
    expect_status(klas / "overzicht", 0, kClassGroup, 03775);
    // Even as root, which could change it, the command must leave another account's file with its
    // owner, group and mode, here 0666.
    expect_status(klas / "velmorante.ini", 4102, 4102, 0666);
    expect_status(klas / "JANSEN.GEG", 4102, 4102, 0644);
    for (const char* said : {"MEETGEGE.VES stond er al en is niet veranderd.",
                             "velmorante.ini stond er al en is niet veranderd.",
                             "Let op: velmorante.ini is van een ander account"})
        EXPECT_NE(r.standard_output.find(said), std::string::npos) << said << " not in\n" << r.standard_output;
    // The warning is for files of other accounts; meetgege.ves is the teacher's own, so it must
    // not be named.
    EXPECT_EQ(r.standard_output.find("Let op: meetgege.ves"), std::string::npos) << r.standard_output;
}

// Nothing is made or changed when the group cannot be given.
TEST(NewClass, WithAGroupItCannotGiveTellsWhyAndChangesNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "taking on a teacher's account needs root";
    struct Case {
        const char* name;
        const char* group;
        std::vector<gid_t> teachers_groups;
        bool folder_of_root;  // an existing folder the teacher does not own
        const char* message;
    };
    // Each case leaves a single obstacle. In the last one the teacher is in the group, so only the
    // folder's owner can be the reason for refusing.
    for (const Case& c :
         {Case{"an unknown group", "geen-klas-velmorante", {kClassGroup}, false,
               "velmorante: de groep geen-klas-velmorante bestaat niet"},
          Case{"a group the teacher is not in", "4100", {}, false, "velmorante: u bent geen lid van de groep 4100"},
          Case{"another account's folder", "4100", {kClassGroup}, true, "is van een ander account"}}) {
        Runner runner;
        // The command must run as an account other than root here, since root may give any group
        // and would not be refused for lack of membership.
        runner.use_account({4101, 4101, c.teachers_groups, 022});
        std::filesystem::path klas = runner.folder() / "klas";
        if (c.folder_of_root) {
            std::filesystem::create_directory(klas);
            // Set explicitly so that the 0755 expected afterwards does not depend on the umask of
            // the test process.
            ASSERT_EQ(::chmod(klas.c_str(), 0755), 0);
        }
        RunResult r = runner.run_program({"--new-class", "klas", "--group", c.group});
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_NE(r.standard_error.find(c.message), std::string::npos) << c.name << ": " << r.standard_error;
        // A folder that was not there must not appear, and the one that was must remain.
        EXPECT_EQ(std::filesystem::exists(klas), c.folder_of_root) << c.name;
        if (c.folder_of_root) {
            expect_status(klas, 0, 0, 0755);
            EXPECT_TRUE(std::filesystem::is_empty(klas)) << c.name;
        }
    }
}

}  // namespace
}  // namespace vm::test
