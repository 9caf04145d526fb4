// One class folder shared by the accounts of a class, as a school sets it
// up: the teacher's account makes it, two pupils' accounts save lesson 3
// in it, and the teacher's prints, changes the reference values and erases
// all, each step the whole program as that account runs it. The accounts
// are bare ids (no user entries) in one group, all with one umask: Debian's
// default 022, a private 077, or the group's 002; none of them matters.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "results/class_folder.h"
#include "services/printer/printer_setting.h"
#include "support/screen_checks.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

constexpr gid_t kClassGroup = 4100;

struct stat status_of(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) ADD_FAILURE() << "no " << path;
    return st;
}

// A screen as one line of it tells it apart.
struct Screen {
    std::string name;
    ScreenLine line;
};
const Screen kMainMenu{"the main menu", {2, 10, "Disk No:1    DE VELMORANTE."}};
const Screen kTeacherMenu{"the teacher menu", {4, 5, "Wat wilt u doen ?"}};
const Screen kPrinting{"the printing notice", {10, 10, "P R I N T E N."}};
const Screen kErased{"the end of erase-all", {1, 1, "DE LEERLINGGEGEVENS ZIJN NU GEWIST."}};
Screen results_menu_of(const std::string& pupil) { return {"the results menu", {9, 10, "Naam leerling :" + pupil}}; }
Screen pupil_view_of(const std::string& pupil) { return {"the pupil view", {8, 20, "Naam leerling : " + pupil}}; }

// Whether the snapshot shows that screen; if not, what it shows instead
// (an error recovery screen, say).
testing::AssertionResult shows(const Runner& runner, const std::string& snapshot, const Screen& screen) {
    Snapshot s = runner.snapshot(snapshot);
    const ScreenLine& l = screen.line;
    if (s.text_at(l.row, l.column, static_cast<int>(l.text.size())) == l.text) return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "snapshot " << snapshot << " is not " << screen.name << " but:\n";
    for (const std::string& row : s.rows) failure << row << "\n";
    return failure;
}

// The editor from the teacher menu: every measure typed anew.
std::string editor_keys(const Values& values) {
    std::string keys = "1J";
    char typed[16];
    for (int i = 1; i <= 30; ++i) {
        std::snprintf(typed, sizeof typed, "%.2f", static_cast<double>(values[i]));
        keys += typed + std::string("<enter>J");
    }
    return keys;
}

// The 33-byte records of the pupil index, each with how often it is there.
std::map<std::string, int> records_of(const std::string& index) {
    std::map<std::string, int> records;
    for (size_t at = 0; at + 33 <= index.size(); at += 33) ++records[index.substr(at, 33)];
    return records;
}

struct FolderKind {
    const char* name;
    bool made_by_new_class;  // --new-class DIR --group: 3775; otherwise a plain setgid folder 2775
    mode_t umask;            // every account's
};
void PrintTo(const FolderKind& c, std::ostream* os) { *os << c.name << " umask 0" << std::oct << c.umask; }

class ClassAccounts : public testing::TestWithParam<FolderKind> {
protected:
    const Account kTeacher{4101, 4101, {kClassGroup}, GetParam().umask};
    const Account kPupilA{4102, 4102, {kClassGroup}, GetParam().umask};
    const Account kPupilB{4103, 4103, {kClassGroup}, GetParam().umask};

    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "taking on the accounts of a class (setresuid) needs root";
        for (std::filesystem::path p = base.path().parent_path(); p != p.parent_path(); p = p.parent_path())
            if (!(status_of(p).st_mode & S_IXOTH))
                GTEST_SKIP() << p << " cannot be passed by other accounts; set TMPDIR to a folder that can";
        ASSERT_EQ(::chmod(base.path().c_str(), 0755), 0);
        std::filesystem::path home = base / "leraar";
        std::filesystem::create_directory(home);
        ASSERT_EQ(::chown(home.c_str(), kTeacher.user, kTeacher.group), 0);
        klas = home / "klas";
        teacher.use_account(kTeacher);
        pupil_a.use_account(kPupilA);
        pupil_b.use_account(kPupilB);
    }

    void make_class_folder() {
        if (GetParam().made_by_new_class) {
            RunResult made = teacher.run_program({"--new-class", klas.string(), "--group", std::to_string(kClassGroup)});
            ASSERT_EQ(made.status, 0) << made.standard_error;
            EXPECT_NE(made.standard_output.find("De map is van u en van de groep 4100, met de rechten 3775"),
                      std::string::npos)
                << made.standard_output;
        } else {
            // As a teacher makes one by hand, then lets --new-class put the values in.
            std::string path = klas.string();
            ASSERT_EQ(in_account(kTeacher,
                                 [&] {
                                     return ::mkdir(path.c_str(), 0775) == 0 &&
                                                    ::chown(path.c_str(), static_cast<uid_t>(-1), kClassGroup) == 0 &&
                                                    ::chmod(path.c_str(), 02775) == 0
                                                ? 0
                                                : errno;
                                 }),
                      0);
            RunResult made = teacher.run_program({"--new-class", klas.string()});
            ASSERT_EQ(made.status, 0) << made.standard_error;
            EXPECT_EQ(status_of(klas).st_mode & 07777, 02775u) << "without --group the folder stays as it is";
        }
        for (Runner* runner : {&teacher, &pupil_a, &pupil_b}) runner->use_class_folder(klas);
        // The settings --new-class writes name no printer: the class prints to
        // the default printer's spool folder, where printer_jobs reads.
        ASSERT_EQ(teacher.spool_folder(), klas / kDefaultSpoolFolder);
        struct stat folder = status_of(klas);
        EXPECT_EQ(folder.st_uid, kTeacher.user);
        EXPECT_EQ(folder.st_gid, kClassGroup);
        if (GetParam().made_by_new_class) {
            EXPECT_EQ(folder.st_mode & 07777, 03775u);
        }
    }

    // The class folder's file of that name, in whatever case the program gave it.
    std::filesystem::path in_klas(const std::string& name) const { return any_case(klas, name).value_or(klas / name); }

    // A run of `runner` that must end well; `what` names it in a failure.
    void run(const Runner& runner, const std::string& keys, const char* what) {
        RunResult r = runner.run(keys);
        EXPECT_EQ(r.status, 0) << what << ": " << r.standard_error;
        EXPECT_EQ(r.standard_error, "") << what;
    }

    // The owner and group of a file of the class folder, and whether the
    // pupils' group may write it (only checked where it matters).
    void expect_file(const std::string& name, const Account& owner, std::optional<bool> group_writes) {
        struct stat st = status_of(in_klas(name));
        EXPECT_EQ(st.st_uid, owner.user) << name;
        EXPECT_EQ(st.st_gid, kClassGroup) << name << " has the class folder's group";
        if (group_writes) {
            EXPECT_EQ((st.st_mode & S_IWGRP) != 0, *group_writes) << name << " mode " << std::oct << st.st_mode;
        }
    }

    ScratchFolder base;
    Runner teacher, pupil_a, pupil_b;
    std::filesystem::path klas;
    KnownLesson lesson;
};

TEST_P(ClassAccounts, PupilsSaveAndPrintTheTeacherPrintsEditsAndErasesEachOnTheirOwnAccount) {
    ASSERT_NO_FATAL_FAILURE(make_class_folder());
    const bool by_new_class = GetParam().made_by_new_class;
    if (by_new_class) {
        expect_file("MEETGEGE.VES", kTeacher, false);
        expect_file("velmorante.ini", kTeacher, false);
    }
    mode_t reference_mode = status_of(in_klas("MEETGEGE.VES")).st_mode & 07777;
    EXPECT_EQ(reference_mode, 0644u) << "the teacher's alone to change, whatever the umask";

    // The teacher enters the workpiece of the known lesson.
    run(teacher, std::string(kToTeacherMenu) + editor_keys(lesson.reference) + "<snap menu>" + kLeaveTeacherMenu,
        "the teacher's values");
    EXPECT_TRUE(shows(teacher, "menu", kTeacherMenu));
    EXPECT_EQ(read_file(in_klas("MEETGEGE.VES")), reference_values_file(lesson.reference));
    expect_file("MEETGEGE.VES", kTeacher, std::nullopt);
    EXPECT_EQ(status_of(in_klas("MEETGEGE.VES")).st_mode & 07777, reference_mode) << "the replaced file keeps its mode";

    run(pupil_a, known_lesson_keys("jansen") + "<snap results>" + kCloseTheLesson + "<snap main>" + kStopTheProgram, "pupil A's lesson");
    EXPECT_TRUE(shows(pupil_a, "results", results_menu_of("JANSEN")));
    EXPECT_TRUE(shows(pupil_a, "main", kMainMenu));
    EXPECT_EQ(read_file(in_klas("JANSEN.geg")), pupil_results_file("JANSEN", lesson.measured));
    expect_file("JANSEN.geg", kPupilA, false);
    // Made by --new-class before any pupil, whatever the folder.
    expect_file("DATASORT.ASC", kTeacher, true);

    run(pupil_b, known_lesson_keys("bos") + "<snap results>3<snap printing> <snap back>" + kCloseTheLesson + "<snap main>" +
                       kStopTheProgram,
        "pupil B's lesson and printout");
    EXPECT_TRUE(shows(pupil_b, "results", results_menu_of("BOS")));
    EXPECT_TRUE(shows(pupil_b, "printing", kPrinting));
    EXPECT_TRUE(shows(pupil_b, "back", results_menu_of("BOS")));
    EXPECT_TRUE(shows(pupil_b, "main", kMainMenu));
    EXPECT_EQ(read_file(in_klas("BOS.geg")), pupil_results_file("BOS", lesson.measured));
    expect_file("BOS.geg", kPupilB, false);
    struct stat printer = status_of(klas / kDefaultSpoolFolder);
    EXPECT_EQ(printer.st_uid, kTeacher.user) << "made by --new-class";
    EXPECT_EQ(printer.st_gid, kClassGroup);
    EXPECT_EQ(printer.st_mode & 07777, 03775u) << "setgid, sticky and the group's to write " << std::oct
                                               << printer.st_mode;

    // Every record once: the two pupils' results are alike but for the name.
    std::string index = read_file(in_klas("DATASORT.ASC"));
    ASSERT_EQ(index.size(), 66u);
    std::map<std::string, int> records = records_of(index);
    ASSERT_EQ(records.size(), 2u) << index;
    std::string jansen = index.substr(0, 16) == "*JANSEN         " ? index.substr(0, 33) : index.substr(33, 33);
    std::string bos = index.substr(0, 16) == "*BOS            " ? index.substr(0, 33) : index.substr(33, 33);
    EXPECT_EQ(jansen.substr(0, 16), "*JANSEN         ") << index;
    EXPECT_EQ(bos.substr(0, 16), "*BOS            ") << index;
    EXPECT_EQ(jansen.substr(16), bos.substr(16));
    EXPECT_EQ(jansen.substr(16, 3), "7.5");

    // The teacher prints JANSEN's page from the pupil view, then the pupil list.
    run(teacher,
        kToTeacherMenu + kViewPupil + "jansen<enter>3<snap printing> <snap view>5<snap menu>" + kPrintPupilList +
            "<snap listed>" + kLeaveTeacherMenu,
        "the teacher's printouts");
    EXPECT_TRUE(shows(teacher, "printing", kPrinting));
    EXPECT_TRUE(shows(teacher, "view", pupil_view_of("JANSEN")));
    EXPECT_TRUE(shows(teacher, "menu", kTeacherMenu));
    EXPECT_TRUE(shows(teacher, "listed", kTeacherMenu));
    std::vector<std::string> jobs = printer_jobs(teacher);
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0], page_of_the_known_lesson("BOS"));
    EXPECT_EQ(jobs[1], page_of_the_known_lesson("JANSEN"));
    // BOS before JANSEN by the first letter, their figures alike.
    std::string list_head = std::string(80, '-') + "\r\n\r\nLeerlinggegevens :\r\n\r\n";
    auto line_of = [](const std::string& pupil) { return "Naam : " + pupil + std::string(15 - pupil.size(), ' '); };
    size_t figures_at = std::min(jobs[2].size(), list_head.size() + line_of("BOS").size());
    std::string figures = jobs[2].substr(figures_at, jobs[2].find("\r\n", figures_at) - figures_at);
    EXPECT_EQ(jobs[2], list_head + line_of("BOS") + figures + "\r\n" + line_of("JANSEN") + figures + "\r\n");
    EXPECT_NE(figures.find("cijfer : 7.5"), std::string::npos) << figures;
    for (const auto& entry : std::filesystem::directory_iterator(klas / kDefaultSpoolFolder)) {
        EXPECT_EQ(status_of(entry.path()).st_gid, kClassGroup) << entry.path();
        EXPECT_EQ(status_of(entry.path()).st_mode & 07777, 0644u) << entry.path() << " is its owner's alone to change";
    }

    // The teacher corrects measure 11.
    Values corrected = lesson.reference;
    corrected[11] = 8.0f;
    run(teacher, std::string(kToTeacherMenu) + editor_keys(corrected) + "<snap menu>" + kLeaveTeacherMenu,
        "the teacher's correction");
    EXPECT_TRUE(shows(teacher, "menu", kTeacherMenu));
    EXPECT_EQ(read_file(in_klas("MEETGEGE.VES")), reference_values_file(corrected));
    expect_file("MEETGEGE.VES", kTeacher, by_new_class ? std::optional(false) : std::nullopt);
    EXPECT_EQ(status_of(in_klas("MEETGEGE.VES")).st_mode & 07777, reference_mode);

    // In the folder --new-class made, a pupil can neither remove nor replace
    // another account's files, however the program is bypassed.
    if (by_new_class) {
        for (const char* name : {"MEETGEGE.VES", "velmorante.ini", "JANSEN.geg", "DATASORT.ASC"}) {
            std::string path = in_klas(name).string();
            std::string planted = (klas / "planted").string();
            std::string before = read_file(in_klas(name));
            EXPECT_EQ(in_account(kPupilB, [&] { return ::unlink(path.c_str()) == 0 ? 0 : errno; }), EPERM) << name;
            EXPECT_EQ(in_account(kPupilB,
                                 [&] {
                                     int fd = ::open(planted.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                                     if (fd < 0) return 100;
                                     ::close(fd);
                                     int result = ::rename(planted.c_str(), path.c_str()) == 0 ? 0 : errno;
                                     ::unlink(planted.c_str());
                                     return result;
                                 }),
                      EPERM)
                << name;
            EXPECT_EQ(read_file(in_klas(name)), before) << name;
        }
    }

    run(teacher, std::string(kToTeacherMenu) + "4J<snap done> <snap menu>" + kLeaveTeacherMenu, "the teacher's erase-all");
    EXPECT_TRUE(shows(teacher, "done", kErased));
    EXPECT_TRUE(shows(teacher, "menu", kTeacherMenu));
    for (const char* gone : {"JANSEN.geg", "BOS.geg"}) EXPECT_FALSE(std::filesystem::exists(in_klas(gone))) << gone;
    // The index is the teacher's again at once, empty, for no pupil to make first.
    EXPECT_EQ(read_file(in_klas("datasort.asc")), "");
    expect_file("datasort.asc", kTeacher, true);
    EXPECT_EQ(read_file(in_klas("MEETGEGE.VES")), reference_values_file(corrected));
    if (by_new_class) {
        EXPECT_TRUE(std::filesystem::exists(klas / "velmorante.ini"));
    }
    EXPECT_EQ(printer_jobs(teacher).size(), 3u) << "the printouts stay";
}

INSTANTIATE_TEST_SUITE_P(Folders, ClassAccounts,
                         testing::Values(FolderKind{"MadeByNewClassWithGroup", true, 022},
                                         FolderKind{"MadeByNewClassWithGroup", true, 077},
                                         FolderKind{"MadeByNewClassWithGroup", true, 002},
                                         FolderKind{"PlainSetgidFolder", false, 022},
                                         FolderKind{"PlainSetgidFolder", false, 077},
                                         FolderKind{"PlainSetgidFolder", false, 002}),
                         [](const auto& info) {
                             char umask[8];
                             std::snprintf(umask, sizeof umask, "%03o", static_cast<unsigned>(info.param.umask));
                             return std::string(info.param.name) + "_umask" + umask;
                         });

}  // namespace
}  // namespace vm::test
