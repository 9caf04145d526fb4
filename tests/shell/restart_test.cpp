// A lesson ends with a program restart: the main menu comes back exactly as
// at the first start, and nothing of the lesson survives.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/runner.h"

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
constexpr const char* kPerfectLessonOne =
    "1  <snap lesson>      "
    " <down><down><down>  <down>  <up><up><up>  <down><down><down><down>  "
    "<up><up><up><up><up>  <down><down>   ";

TEST(ProgramRestart, TheMenuAfterALessonIsTheMenuOfTheFirstStart) {
    Runner runner;
    runner.install_class_files();
    RunResult r = runner.run(std::string("<snap first>") + kPerfectLessonOne + "<snap again>4");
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
