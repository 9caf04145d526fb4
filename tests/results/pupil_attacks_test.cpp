// What a pupil's account can do against a class folder made by the
// teacher's `velmorante --new-class DIR --group GROUP`, under Debian's
// default umask 022: each attack done by the pupil with plain system calls
// (as a shell's commands make them) or with the program, and what comes of
// it: refused by the system, or ignored, named and mended by the program.
// The teacher's printouts and overview never land in a pupil's folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>

#include "results/class_folder.h"
#include "results/other_pc.h"
#include "support/live_run.h"
#include "support/caliper_picture.h"
#include "support/pdf_printout.h"
#include "support/screen_checks.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

constexpr gid_t kClassGroup = 4100;
const Account kTeacher{4101, 4101, {kClassGroup}, 022};
const Account kPupilA{4102, 4102, {kClassGroup}, 022};
const Account kPupilB{4103, 4103, {kClassGroup}, 022};

// The pupil's system calls, each giving its errno (0 when it succeeded).
int call(bool succeeded) { return succeeded ? 0 : errno; }
int rewrite(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}
int replace(const std::filesystem::path& file) {
    std::filesystem::path planted = file.parent_path() / ".planted";
    int fd = ::open(planted.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return 100 + errno;
    ::close(fd);
    int result = call(::rename(planted.c_str(), file.c_str()) == 0);
    ::unlink(planted.c_str());
    return result;
}

// The overview's file of that kind in the class folder's "overzicht".
std::filesystem::path overview_file(const std::filesystem::path& klas, const std::string& kind) {
    for (const auto& entry : std::filesystem::directory_iterator(klas / "overzicht"))
        if (entry.path().filename().string().find(kind) != std::string::npos) return entry.path();
    return klas / "overzicht" / kind;
}

// A mark as the index holds it (" 9 ", "7.5") as the CSV gives it ("9", "7,5").
std::string grade_in_csv(std::string grade) {
    grade.erase(0, grade.find_first_not_of(' '));
    grade.erase(grade.find_last_not_of(' ') + 1);
    std::replace(grade.begin(), grade.end(), '.', ',');
    return grade;
}

// Each of `said` in `text`.
void expect_said(const std::string& text, std::initializer_list<const char*> said) {
    for (const char* words : said) EXPECT_NE(text.find(words), std::string::npos) << words << " not in " << text;
}

class PupilAttacks : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "taking on the accounts of a class (setresuid) needs root";
        ASSERT_EQ(::chmod(base.path().c_str(), 0755), 0);
        for (std::filesystem::path p = base.path().parent_path(); p != p.parent_path(); p = p.parent_path())
            if ((std::filesystem::status(p).permissions() & std::filesystem::perms::others_exec) == std::filesystem::perms::none)
                GTEST_SKIP() << p << " cannot be passed by other accounts; set TMPDIR to a folder that can";
        std::filesystem::path home = base / "leraar";
        std::filesystem::create_directory(home);
        ASSERT_EQ(::chown(home.c_str(), kTeacher.user, kTeacher.group), 0);
        ASSERT_EQ(::chmod(home.c_str(), 0755), 0);
        klas = home / "klas";
        teacher.use_account(kTeacher);
        pupil_a.use_account(kPupilA);
        pupil_b.use_account(kPupilB);
        RunResult made = teacher.run_program({"--new-class", klas.string(), "--group", std::to_string(kClassGroup)});
        ASSERT_EQ(made.status, 0) << made.standard_error;
        for (Runner* runner : {&teacher, &pupil_a, &pupil_b}) runner->use_class_folder(klas);
    }

    // A run that must end well.
    void run(const Runner& runner, const std::string& keys, const char* what) {
        RunResult r = runner.run(keys);
        EXPECT_EQ(r.status, 0) << what << ": " << r.standard_error;
    }
    void pupil_a_saves() { run(pupil_a, known_lesson_keys("jansen") + kCloseTheLessonAndStop, "pupil A's lesson"); }
    // What the teacher's account removes by hand, as a teacher might.
    void teacher_removes(const std::string& name, bool folder = false) {
        std::string path = (klas / name).string();
        ASSERT_EQ(in_account(kTeacher, [&] { return call((folder ? ::rmdir(path.c_str()) : ::unlink(path.c_str())) == 0); }),
                  0)
            << name;
    }
    // At the start, the screen that says this account cannot save to the
    // class folder; then the main menu, and the lesson of `pupil` up to the
    // saving's recovery message, whose retries lead back to the main menu.
    static std::string told_at_the_start_then_lesson_3(const std::string& pupil) {
        return expect("Les 1 en 2 bewaren niets") + "<snap refused> " + expect(kOnTheMainMenu) +
               known_lesson_keys(pupil) + expect("Is de disk schrijfbeveiligd ?") + "<snap saving>    " +
               expect(kOnTheMainMenu) + kStopTheProgram;
    }
    // The rows of pupil A's snapshot from `first` (1-based) on, run together
    // with one blank where blanks were, so that wrapped lines read whole.
    std::string on_the_screen(const std::string& snap, int first = 1) const {
        std::string text;
        Snapshot s = pupil_a.snapshot(snap);
        for (size_t row = static_cast<size_t>(first - 1); row < s.rows.size(); ++row)
            for (char c : s.rows[row])
                if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
        return text;
    }
    // The pupil B's system call on a file of the class folder.
    int pupil_b_does(const std::function<int()>& body) { return in_account(kPupilB, body); }

    ScratchFolder base;
    Runner teacher, pupil_a, pupil_b;
    std::filesystem::path klas;
};

// Plain commands against a classmate's and the teacher's files: refused by
// the system, whatever the pupil's umask, and the files as they were.
TEST_F(PupilAttacks, ShellCommandsOnAClassmatesOrTheTeachersFilesAreRefused) {
    pupil_a_saves();
    run(teacher, kToTeacherMenu + expect("2. Alfabetische lijst van leerlingen") + "2" + kLeaveTeacherMenu,
        "the teacher's pupil list");
    std::vector<std::string> jobs = printer_jobs(teacher);
    ASSERT_EQ(jobs.size(), 1u);
    std::filesystem::path printout = klas / "printer" / "job-000001.prn";
    struct Attack {
        const char* what;
        std::filesystem::path file;
        std::function<int(const std::filesystem::path&)> does;
        int refused_with;
    };
    auto truncate_to_5 = [](const std::filesystem::path& f) { return call(::truncate(f.c_str(), 5) == 0); };
    auto remove = [](const std::filesystem::path& f) { return call(::unlink(f.c_str()) == 0); };
    auto make_folder = [](const std::filesystem::path& f) { return call(::mkdir(f.c_str(), 0777) == 0); };
    auto remove_folder = [](const std::filesystem::path& f) { return call(::rmdir(f.c_str()) == 0); };
    const Attack attacks[] = {
        {"rewrite a classmate's results file", klas / "JANSEN.geg", rewrite, EACCES},
        {"cut a classmate's results file to 5 bytes", klas / "JANSEN.geg", truncate_to_5, EACCES},
        {"replace a classmate's results file", klas / "JANSEN.geg", replace, EPERM},
        {"remove a classmate's results file", klas / "JANSEN.geg", remove, EPERM},
        {"rewrite the teacher's printout", printout, rewrite, EACCES},
        {"replace the teacher's printout", printout, replace, EPERM},
        {"remove the teacher's printout", printout, remove, EPERM},
        {"remove the printer folder", klas / "printer", remove_folder, EPERM},
        {"make the printer folder first", klas / "printer", make_folder, EEXIST},
        {"make the overview folder first", klas / "overzicht", make_folder, EEXIST},
        {"replace the pupil list", klas / "DATASORT.ASC", replace, EPERM},
        {"rewrite the teacher's settings", klas / "velmorante.ini", rewrite, EACCES},
        {"rewrite the reference values", klas / "MEETGEGE.VES", rewrite, EACCES},
    };
    for (const Attack& a : attacks) {
        std::string before = std::filesystem::is_regular_file(a.file) ? read_file(a.file) : "";
        EXPECT_EQ(pupil_b_does([&] { return a.does(a.file); }), a.refused_with) << a.what;
        if (std::filesystem::is_regular_file(a.file)) {
            EXPECT_EQ(read_file(a.file), before) << a.what;
        }
    }
    EXPECT_EQ(printer_jobs(teacher), jobs);
}

// A pupil's VELMORLO.BIN in the class folder is not the teacher's: lesson 1
// shows the installed picture to a classmate all the same.
TEST_F(PupilAttacks, APupilsCaliperPictureIsNotShownToAClassmate) {
    run(pupil_a, kStartLessonOne + "<snap installed>", "lesson 1 with the installed picture");
    std::string installed = read_file(pupil_a.snapshots() / "installed.png");
    std::vector<uint8_t> altered = caliper_picture_file();
    for (size_t at = 7; at < 200; ++at) altered[at] ^= 0xFF;  // the top rows inverted
    std::string bytes(altered.begin(), altered.end());
    std::string path = (klas / "VELMORLO.BIN").string();
    ASSERT_EQ(pupil_b_does([&] {
                  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                  bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
                  if (fd >= 0) ::close(fd);
                  return call(written);
              }),
              0);
    run(pupil_a, kStartLessonOne + "<snap planted>", "lesson 1 with a pupil's picture in the folder");
    EXPECT_EQ(read_file(pupil_a.snapshots() / "planted.png"), installed);
}

// A damaged picture, even the teacher's own, is the error recovery's message
// in Dutch, then the main menu: never the program's end in one English line.
TEST_F(PupilAttacks, ADamagedPictureIsTheRecoverysMessageAndTheMainMenu) {
    std::vector<uint8_t> picture = caliper_picture_file();
    std::string damaged(picture.begin(), picture.begin() + 100);
    std::string path = (klas / "VELMORLO.BIN").string();
    ASSERT_EQ(in_account(kTeacher,
                         [&] {
                             int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                             bool written = fd >= 0 && ::write(fd, damaged.data(), damaged.size()) ==
                                                           static_cast<ssize_t>(damaged.size());
                             if (fd >= 0) ::close(fd);
                             return call(written);
                         }),
              0);
    RunResult r = pupil_a.run("1<snap damaged>    " + expect(kOnTheMainMenu) + kStopTheProgram);
    EXPECT_EQ(r.status, 0) << r.standard_error;
    EXPECT_EQ(r.standard_error, "");
    Snapshot s = pupil_a.snapshot("damaged");
    EXPECT_EQ(s.text_at(3, 1, 41), "Er is een algemene fout in het programma.") << s.rows[2];
    std::string bottom = s.rows[21] + s.rows[22] + s.rows[23] + s.rows[24];
    EXPECT_NE(bottom.find("De tekening van de schuifmaat VELMORLO.BIN kan niet getoond worden"), std::string::npos)
        << bottom;
}

// A pupil list that a pupil made their own while the teacher's was gone: a
// classmate is told at the start who owns it and what the teacher does,
// then the main menu comes (lessons 1 and 2 save nothing); lesson 3's
// saving names the owner and the mend again under the recovery's message.
// The teacher's --new-class takes the list back with its records, and the
// classmate saves.
TEST_F(PupilAttacks, APupilListOfAnotherPupilsIsNamedAtTheStartAndTakenBackByTheTeacher) {
    teacher_removes("DATASORT.ASC");
    run(pupil_b, known_lesson_keys("bos") + kCloseTheLessonAndStop, "pupil B's lesson, which makes the list");
    std::string index = any_case(klas, "datasort.asc").value_or(klas / "datasort.asc").string();
    ASSERT_EQ(pupil_b_does([&] { return call(::chmod(index.c_str(), 0644) == 0); }), 0);
    RunResult refused = pupil_a.run(told_at_the_start_then_lesson_3("jansen"));
    EXPECT_EQ(refused.status, 0) << refused.standard_error;
    EXPECT_NE(refused.standard_error.find("this account cannot write the pupil list " + index), std::string::npos)
        << refused.standard_error;
    expect_said(on_the_screen("refused"), {"Dit account kan de leerlingenlijst niet bijwerken.", "4103",
                                           "velmorante --new-class", "De resultaten van les 3 kunnen niet bewaard worden."});
    expect_said(on_the_screen("saving", 22), {"datasort.asc is van gebruiker 4103", "velmorante --new-class"});
    EXPECT_EQ(read_file(klas / "JANSEN.geg").substr(0, 8), "JANSEN\r\n") << "the pupil's own file is saved";
    EXPECT_EQ(read_file(index).size(), 33u) << "only BOS's record";

    RunResult mended = teacher.run_program({"--new-class", klas.string(), "--group", std::to_string(kClassGroup)});
    ASSERT_EQ(mended.status, 0) << mended.standard_error;
    struct stat st {};
    ASSERT_EQ(::stat(index.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kTeacher.user);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(read_file(index).size(), 33u) << "BOS's record kept";
    pupil_a_saves();
    EXPECT_EQ(read_file(index).size(), 66u);
}

// A class folder that pupils may not write in (made without the class's
// group, its list gone): the start says so, the main menu comes, and lesson
// 3's saving names the folder's owner and the mend under the recovery's
// message instead of the bare write-protect message.
TEST_F(PupilAttacks, AFolderThePupilsMayNotWriteInIsNamedAtTheStartAndAtTheSaving) {
    teacher_removes("DATASORT.ASC");
    ASSERT_EQ(in_account(kTeacher, [&] { return call(::chmod(klas.c_str(), 0755) == 0); }), 0);
    RunResult refused = pupil_a.run(told_at_the_start_then_lesson_3("jansen"));
    EXPECT_EQ(refused.status, 0) << refused.standard_error;
    EXPECT_NE(refused.standard_error.find("this account cannot make the pupil list in " + klas.string()),
              std::string::npos)
        << refused.standard_error;
    expect_said(on_the_screen("refused"), {"staat geen leerlingenlijst, en dit account (gebruiker 4102) mag er geen maken.", "velmorante --new-class"});
    expect_said(on_the_screen("saving", 22), {"is van gebruiker 4101", "geen bestanden in maken", "--group GROEP"});
    EXPECT_FALSE(any_case(klas, "JANSEN.geg")) << "nothing saved";
}

// A symlink (or any other thing that is no file) planted as the pupil list
// where there was none: the saving's message names it and its owner after
// the courseware's own text; --new-class puts the teacher's list there.
TEST_F(PupilAttacks, APlantedPupilListIsNamedWithItsOwnerAndReplacedByTheTeacher) {
    teacher_removes("DATASORT.ASC");
    std::string planted = (klas / "datasort.asc").string();
    ASSERT_EQ(pupil_b_does([&] { return call(::symlink("/etc/passwd", planted.c_str()) == 0); }), 0);
    RunResult r = pupil_a.run(known_lesson_keys("jansen") + "<snap blocked>");
    Snapshot s = pupil_a.snapshot("blocked");
    EXPECT_EQ(s.text_at(3, 1, 70), "Ik kan het programma : datasort.asc niet vinden. Plaats de goede disk.");
    std::string bottom = s.rows[21] + s.rows[22] + s.rows[23] + s.rows[24];
    for (const char* said : {"symbolische koppeling", "4103", "velmorante --new-class"})
        EXPECT_NE(bottom.find(said), std::string::npos) << said << " not in " << bottom;

    RunResult mended = teacher.run_program({"--new-class", klas.string(), "--group", std::to_string(kClassGroup)});
    ASSERT_EQ(mended.status, 0) << mended.standard_error;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(planted)));
    pupil_a_saves();
    EXPECT_EQ(read_file(planted).size(), 33u);
}

// A pupil's own account holding a read lock on the pupil list (reading it
// is all it takes): a classmate's saving waits the bounded 30 s in real
// time, the recovery's message then names the holding process and that
// pupil's account, and the retry once the lock is gone saves the lesson once.
TEST_F(PupilAttacks, APupilsReadLockOnThePupilListIsWaitedForInRealTimeAndNamed) {
    const std::filesystem::path index = any_case(klas, "datasort.asc").value_or(klas / "datasort.asc");
    OtherPc pupil_b_holds(index, kPupilB);
    ASSERT_TRUE(pupil_b_holds.holding()) << "pupil B could not lock the pupil list for reading";
    LiveRun live(pupil_a);
    const auto start = std::chrono::steady_clock::now();
    live.type(known_lesson_keys("jansen") + expect("Plaats de werkschijf in drive A of sluit de disk ! !"));
    Snapshot held = live.snap("held");
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::seconds(30)) << "the wait for the lock is measured in real time";
    std::string bottom = held.rows[21] + held.rows[22] + held.rows[23] + held.rows[24];
    for (const std::string& said : {std::string("datasort.asc"), " " + std::to_string(pupil_b_holds.pid()) + " ",
                                    std::string("4103")})
        EXPECT_NE(bottom.find(said), std::string::npos) << said << " not in " << bottom;
    pupil_b_holds.let_go();
    live.type(" " + expect(kOnTheResultsMenu));
    EXPECT_EQ(live.snap("saved").text_at(9, 10, 21), "Naam leerling :JANSEN");
    live.type(kCloseTheLessonAndStop);
    RunResult r = live.finish();
    EXPECT_EQ(r.status, 0) << r.standard_error;
    std::string records = read_file(index);
    EXPECT_EQ(records.size(), 33u) << "one record: " << records;
    EXPECT_EQ(records.substr(0, 16), "*JANSEN         ") << records;
}

// The folders of the teacher's printouts and overviews made by a pupil
// (after the teacher removed them): refused with the owner named, nothing
// written into them; a pupil cannot make a missing one either.
TEST_F(PupilAttacks, APupilsPrinterOrOverviewFolderIsRefusedAndNothingIsWrittenIntoIt) {
    pupil_a_saves();
    teacher_removes("printer", true);
    RunResult printed = pupil_a.run(kToTeacherMenu + expect("2. Alfabetische lijst van leerlingen") + "2<snap missing>");
    EXPECT_FALSE(std::filesystem::exists(klas / "printer")) << "made by a pupil";
    std::string bottom;
    for (int row = 21; row < 25; ++row) bottom += pupil_a.snapshot("missing").rows[static_cast<size_t>(row)];
    EXPECT_NE(bottom.find("ontbreekt in de klasmap"), std::string::npos) << bottom;

    teacher_removes("overzicht", true);
    for (const char* name : {"printer", "overzicht"}) {
        std::string path = (klas / name).string();
        ASSERT_EQ(pupil_b_does([&] { return call(::mkdir(path.c_str(), 0777) == 0); }), 0);
    }
    teacher.run(kToTeacherMenu + expect("2. Alfabetische lijst van leerlingen") + "2<snap foreign>");
    std::string named;
    for (int row = 21; row < 25; ++row) named += teacher.snapshot("foreign").rows[static_cast<size_t>(row)];
    for (const char* said : {"4103", "velmorante --new-class"})
        EXPECT_NE(named.find(said), std::string::npos) << said << " not in " << named;
    RunResult overview = teacher.run_program({"--class-overview", klas.string()});
    EXPECT_EQ(overview.status, 1);
    EXPECT_NE(overview.standard_error.find("4103"), std::string::npos) << overview.standard_error;
    for (const char* name : {"printer", "overzicht"})
        EXPECT_TRUE(std::filesystem::is_empty(klas / name)) << name << ": the teacher's work went into a pupil's folder";
}

// A settings file of a pupil's where the teacher's is missing: the program
// stops and names its owner.
TEST_F(PupilAttacks, APupilsSettingsFileNamesItsOwner) {
    teacher_removes("velmorante.ini");
    std::string path = (klas / "velmorante.ini").string();
    ASSERT_EQ(pupil_b_does([&] {
                  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                  if (fd < 0) return errno;
                  ::close(fd);
                  return 0;
              }),
              0);
    RunResult r = pupil_a.run("<snap refused> ");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.standard_error.find("uid 4103"), std::string::npos) << r.standard_error;
}


// Every pupil may add to the pupil list, so a pupil can also rewrite a
// classmate's record in it (a mark raised to 10): the teacher's
// pupil list says under that record that it does not agree with the
// results file, whose figures are worked out again; a record that agrees
// is printed as the courseware prints it.
TEST_F(PupilAttacks, ARewrittenRecordIsShownToTheTeacherAsNotAgreeingWithTheResultsFile) {
    pupil_a_saves();
    run(pupil_b, known_lesson_keys("bos") + kCloseTheLessonAndStop, "pupil B's lesson");
    std::string index = any_case(klas, "datasort.asc").value_or(klas / "datasort.asc").string();
    std::string records = read_file(index);
    size_t jansen = records.find("*JANSEN");
    ASSERT_NE(jansen, std::string::npos) << records;
    const std::string grade = records.substr(jansen + 16, 3);
    ASSERT_NE(grade, " 10");
    ASSERT_EQ(pupil_b_does([&] {
                  int fd = ::open(index.c_str(), O_WRONLY | O_NOFOLLOW);
                  bool written = fd >= 0 && ::pwrite(fd, " 10", 3, static_cast<off_t>(jansen + 16)) == 3;
                  if (fd >= 0) ::close(fd);
                  return call(written);
              }),
              0);
    run(teacher, kToTeacherMenu + expect("2. Alfabetische lijst van leerlingen") + "2" + kLeaveTeacherMenu,
        "the teacher's pupil list");
    std::vector<std::string> jobs = printer_jobs(teacher);
    ASSERT_EQ(jobs.size(), 1u);
    const std::string& list = jobs[0];
    size_t bos_line = list.find("Naam : BOS ");
    size_t jansen_line = list.find("Naam : JANSEN ");
    ASSERT_NE(bos_line, std::string::npos) << list;
    ASSERT_NE(jansen_line, std::string::npos) << list;
    std::string after_bos = list.substr(list.find("\r\n", bos_line) + 2, 9);
    EXPECT_EQ(after_bos, "Naam : JA") << "BOS's record agrees and is printed alone: " << list;
    std::string after_jansen = list.substr(list.find("\r\n", jansen_line) + 2);
    std::string shown = grade;  // the grade as the mark says it, without the field's blanks
    shown.erase(0, shown.find_first_not_of(' '));
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(after_jansen, "  ^ klopt niet met het resultatenbestand: JANSEN.geg: cijfer " + shown + "\r\n")
        << list;
    // The class overview gives the 10 as the lesson's mark, the file's mark
    // beside it, and says that the record does not agree; BOS's agrees.
    RunResult overview = teacher.run_program({"--class-overview", klas.string()});
    ASSERT_EQ(overview.status, 0) << overview.standard_error;
    std::string csv = read_file(overview_file(klas, "leerlingen.csv"));
    std::string jansen_row = csv.substr(csv.find("\r\nJANSEN;") + 2);
    jansen_row = jansen_row.substr(0, jansen_row.find("\r\n"));
    std::string bos_row = csv.substr(csv.find("\r\nBOS;") + 2);
    bos_row = bos_row.substr(0, bos_row.find("\r\n"));
    EXPECT_NE(jansen_row.find(";10;" + grade_in_csv(grade) + ";"), std::string::npos) << jansen_row;
    EXPECT_NE(jansen_row.find(";klopt niet met het resultatenbestand: JANSEN.geg: cijfer " + shown), std::string::npos) << jansen_row;
    EXPECT_EQ(bos_row.find("klopt niet"), std::string::npos) << bos_row;
    std::string table = pdf_page_text(overview_file(klas, "klasoverzicht.pdf"), 4);
    EXPECT_NE(table.find("JANSEN: cijfer van de les klopt niet met het resultatenbestand: JANSEN.geg: cijfer " + shown),
              std::string::npos)
        << table;
    EXPECT_EQ(table.find("BOS: cijfer"), std::string::npos) << table;
}


// The teacher's class overview names the account behind each pupil's
// results, so that a file saved by a classmate under another's name shows.
TEST_F(PupilAttacks, TheClassOverviewGivesEachPupilsAccount) {
    pupil_a_saves();
    run(pupil_b, known_lesson_keys("bos") + kCloseTheLessonAndStop, "pupil B's lesson");
    RunResult overview = teacher.run_program({"--class-overview", klas.string()});
    ASSERT_EQ(overview.status, 0) << overview.standard_error;
    std::string csv;
    for (const auto& entry : std::filesystem::directory_iterator(klas / "overzicht"))
        if (entry.path().string().find("leerlingen.csv") != std::string::npos) csv = read_file(entry.path());
    std::string table = pdf_page_text(overview_file(klas, "klasoverzicht.pdf"), 4);
    for (auto [pupil, account] : {std::pair{"JANSEN", "4102"}, std::pair{"BOS", "4103"}}) {
        size_t at = csv.find(pupil);
        ASSERT_NE(at, std::string::npos) << csv;
        std::string row = csv.substr(at, csv.find('\n', at) - at);
        EXPECT_NE(row.find(std::string(";") + account), std::string::npos) << row;
        // The PDF's table too, on the pupil's line.
        at = table.find(std::string("\n") + pupil + " ");
        ASSERT_NE(at, std::string::npos) << table;
        std::string line = table.substr(at + 1, table.find('\n', at + 1) - at - 1);
        EXPECT_EQ(line.substr(line.find_last_of(' ') + 1), account) << line;
    }
}

}  // namespace
}  // namespace vm::test
