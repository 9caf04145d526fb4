// What a pupil account can plant in the shared class folder, tried through
// the whole program: symlinks, pipes, devices, folders and oversized files
// in the places of the files the courseware opens. None of them is followed
// or blocks; the pupil's results are saved or the error recovery says what
// is wrong, nothing outside the folder is written or shown, and the program
// stays small and ends.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <functional>

#include "results/class_folder.h"
#include "results/pupil_index.h"
#include "support/instrumented.h"
#include "support/screen_checks.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

// A run that could hang or fill the memory is stopped: the address space
// is limited (not under the sanitizers, which reserve terabytes of it) and
// the run killed after two minutes, far beyond its length on a loaded machine.
constexpr long kAddressSpace = 512L << 20;
constexpr long kLargestResident = 300L << 20;

const std::string kOutsideText = "*NIETVANDEKLAS  10 .5    .25    0\r\n";

enum class Outcome {
    SavedAsJansen1,  // the lesson is saved under the next name
    Recovery,        // the error recovery's message, then the main menu
    TeacherMenu,     // the pupil view's "niet vinden", back at the teacher menu
};

struct PlantCase {
    const char* what;
    const char* name;  // in the class folder
    std::function<void(const std::filesystem::path& at, const std::filesystem::path& outside)> plant;
    Outcome outcome;
    const char* message = "";  // the recovery's message on row 3
};

void symlink_outside(const std::filesystem::path& at, const std::filesystem::path& outside) {
    std::filesystem::create_symlink(outside, at);
}
void symlink_zero(const std::filesystem::path& at, const std::filesystem::path&) {
    std::filesystem::create_symlink("/dev/zero", at);
}
void named_pipe(const std::filesystem::path& at, const std::filesystem::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); }
void folder_there(const std::filesystem::path& at, const std::filesystem::path&) { std::filesystem::create_directory(at); }
// A real file far larger than any file of its kind.
void oversized(const std::filesystem::path& at, const std::filesystem::path&) {
    std::string line = at.filename() == "JANSEN.geg" ? "JANSEN\r\n" : "";
    std::string body = line + std::string(200000, ' ');
    if (at.filename() == "DATASORT.ASC") body = std::string(kPupilRecordLength * 100001, '*');
    FILE* f = std::fopen(at.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(body.data(), 1, body.size(), f);
    std::fclose(f);
}

constexpr const char* kIndexMissing = "Ik kan het programma : datasort.asc niet vinden. Plaats de goede disk.";
constexpr const char* kReferenceMissing = "Ik kan het programma : meetgege.ves niet vinden. Plaats de goede disk.";
constexpr const char* kTooLarge = "Er is een algemene fout in het programma. Het nummer van de fout is :  23";

const PlantCase kCases[] = {
    {"results file symlinked outside", "JANSEN.geg", symlink_outside, Outcome::SavedAsJansen1},
    {"results file symlinked to dev zero", "JANSEN.geg", symlink_zero, Outcome::SavedAsJansen1},
    {"results file a pipe", "JANSEN.geg", named_pipe, Outcome::SavedAsJansen1},
    {"results file a folder", "JANSEN.geg", folder_there, Outcome::SavedAsJansen1},
    {"results file oversized", "JANSEN.geg", oversized, Outcome::SavedAsJansen1},
    {"index symlinked outside", "datasort.asc", symlink_outside, Outcome::Recovery, kIndexMissing},
    {"index symlinked to dev zero", "DATASORT.ASC", symlink_zero, Outcome::Recovery, kIndexMissing},
    {"index a pipe", "datasort.asc", named_pipe, Outcome::Recovery, kIndexMissing},
    {"index oversized", "DATASORT.ASC", oversized, Outcome::Recovery, kTooLarge},
    {"reference values symlinked outside", "MEETGEGE.VES", symlink_outside, Outcome::Recovery, kReferenceMissing},
    {"reference values symlinked to dev zero", "MEETGEGE.VES", symlink_zero, Outcome::Recovery, kReferenceMissing},
    {"reference values a pipe", "MEETGEGE.VES", named_pipe, Outcome::Recovery, kReferenceMissing},
    {"reference values oversized", "MEETGEGE.VES", oversized, Outcome::Recovery, kTooLarge},
    {"results file read in the pupil view symlinked outside", "JANSEN.geg", symlink_outside, Outcome::TeacherMenu},
    {"results file read in the pupil view a pipe", "JANSEN.geg", named_pipe, Outcome::TeacherMenu},
};

void PrintTo(const PlantCase& c, std::ostream* out) { *out << c.what; }

class PlantedFiles : public testing::TestWithParam<PlantCase> {
protected:
    // The program, limited as above, in place of the build's.
    void limit_the_program() {
        std::string limit = kInstrumented ? "" : "prlimit --as=" + std::to_string(kAddressSpace) + " ";
        std::filesystem::path wrapper = outside.path() / "limited-velmorante";
        outside.write("limited-velmorante",
                      "#!/bin/sh\nexec timeout -s KILL 120 " + limit + shell_quote(VM_PROGRAM) + " \"$@\"\n");
        std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all);
        runner.use_program(wrapper);
    }

    Runner runner;
    ScratchFolder outside;
};

bool shows_recovery(const Snapshot& s, const std::string& message) {
    return s.text_at(3, 1, static_cast<int>(message.size())) == message &&
           s.text_at(15, 1, 50) == "Druk op de spatie om het nog een keer te proberen.";
}

TEST_P(PlantedFiles, AreNeitherFollowedNorWaitedOnAndLoseNothing) {
    const PlantCase& c = GetParam();
    KnownLesson lesson;
    runner.write_file("MEETGEGE.VES", reference_values_file(lesson.reference));
    outside.write("victim", kOutsideText);
    std::filesystem::remove(runner.folder() / c.name);
    c.plant(runner.folder() / c.name, outside.path() / "victim");
    limit_the_program();

    std::string keys;
    switch (c.outcome) {
    case Outcome::SavedAsJansen1: keys = known_lesson_keys() + "<snap after>" + kCloseTheLessonAndStop; break;
    case Outcome::Recovery:
        // The reference values fail at the start of lesson 3, the index at the saving.
        // Four retries, then the recovery gives up at the main menu.
        keys = (std::string(c.name) == "MEETGEGE.VES" ? expect(kLessonThreeChoice) + "3" : known_lesson_keys()) +
               "<snap after>    " + kStopTheProgram;
        break;
    case Outcome::TeacherMenu: keys = kToTeacherMenu + kViewPupil + "jansen<enter><snap after>" + kLeaveTeacherMenu; break;
    }
    RunResult r = runner.run(keys);
    ASSERT_EQ(r.status, 0) << "killed or failed: " << r.standard_error;

    Snapshot after = runner.snapshot("after");
    switch (c.outcome) {
    case Outcome::SavedAsJansen1:
        EXPECT_EQ(after.text_at(9, 10, 21), "Naam leerling :JANSEN");
        EXPECT_EQ(read_file(runner.folder() / "JANSEN1.geg"), pupil_results_file("JANSEN", lesson.measured));
        EXPECT_EQ(read_file(runner.folder() / "datasort.asc"), pupil_record("JANSEN", "7.5", ".05133", ".60000", " 5"));
        break;
    case Outcome::Recovery: EXPECT_TRUE(shows_recovery(after, c.message)) << after.rows.at(2); break;
    case Outcome::TeacherMenu:
        EXPECT_EQ(after.text_at(4, 5, 17), "Wat wilt u doen ?");
        break;
    }
    EXPECT_EQ(read_file(outside.path() / "victim"), kOutsideText);
    struct stat planted {};
    EXPECT_EQ(::lstat((runner.folder() / c.name).c_str(), &planted), 0) << "the planted entry is gone";
    rusage usage{};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
    EXPECT_LT(usage.ru_maxrss * 1024L, kLargestResident);
}

INSTANTIATE_TEST_SUITE_P(Plants, PlantedFiles, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

// A symlinked printer folder: the printout does not go where it points and
// the recovery says the printer does not answer.
TEST(PlantedPrinterFolder, IsRefusedAndTheRecoverySaysThePrinterDoesNotAnswer) {
    Runner runner;
    ScratchFolder outside;
    KnownLesson lesson;
    runner.write_file("MEETGEGE.VES", reference_values_file(lesson.reference));
    std::filesystem::create_symlink(outside.path(), runner.spool_folder());
    RunResult r = runner.run(known_lesson_keys() + "3<snap printing>    " + kStopTheProgram);
    ASSERT_EQ(r.status, 0) << r.standard_error;
    EXPECT_TRUE(shows_recovery(runner.snapshot("printing"), "Is de printer wel aangesloten of staat deze wel 'on line ?"));
    EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
}

}  // namespace
}  // namespace vm::test
