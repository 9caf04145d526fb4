// A lesson ends with a program restart: the main menu comes back exactly as
// at the first start, and nothing of the lesson survives.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/runner.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Lesson 1 answered without a mistake: two intro screens, six tour steps, the
// pointer practice, then each question's name (rows from the top: Vaste bek,
// Binnenbekken, Liniaal, Dieptemaat, Losse bek, Nonius) and its feedback,
// then the final feedback.
const std::string kPerfectLessonOne =
    kStartLessonOne + "  <snap lesson>      " + expect("Je hebt nu de belangrijkste onderdelen gezien.") +
    " <down><down><down>  <down>  <up><up><up>  <down><down><down><down>  "
    "<up><up><up><up><up>  <down><down>  " +
    expect("Uitmuntend gedaan een 10.") + " ";

TEST(ProgramRestart, TheMenuAfterALessonIsTheMenuOfTheFirstStart) {
    Runner runner;
    runner.install_class_files();
    RunResult r = runner.run(expect(kOnTheMainMenu) + "<snap first>" + kPerfectLessonOne + expect(kOnTheMainMenu) + "<snap again>" +
                             kStopTheProgram);
    ASSERT_EQ(r.status, 0) << r.standard_error;
    Snapshot lesson = runner.snapshot("lesson");
    EXPECT_EQ(lesson.header.substr(0, 6), "mode=2");
    Snapshot first = runner.snapshot("first");
    Snapshot again = runner.snapshot("again");
    EXPECT_EQ(again.header, first.header);
    EXPECT_EQ(again.rows, first.rows);
    EXPECT_EQ(again.attributes, first.attributes);
    EXPECT_EQ(read_file(runner.snapshots() / "again.png"), read_file(runner.snapshots() / "first.png"));
}

}  // namespace
}  // namespace vm::test
