// velmorante --record FILE.gif from the command line's side: the options it
// goes with, a path that cannot be written said at once in the user's
// language, and a recording put in place whole or not at all, never through
// a symlink.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/gif_frames.h"
#include "support/private_mounts.h"
#include "support/runner.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

// The recordings and the program's temporary files in `folder`.
std::vector<std::string> recordings_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.ends_with(".gif") || name.starts_with(".velmorante-")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct RefusedCase {
    const char* what;
    std::vector<std::string> options;
    const char* dutch;  // in the message on standard error
};

const RefusedCase kRefused[] = {
    {"no file", {"--headless", "--record"}, "--record heeft een waarde nodig"},
    {"not a GIF", {"--headless", "--record", "MEETGEGE.VES"}, "op .gif eindigt"},
    {"with --new-class", {"--record", "r.gif", "--new-class", "klas"}, "--record hoort bij"},
    {"with --set-teacher-code", {"--record", "r.gif", "--set-teacher-code"}, "--record hoort bij"},
    {"with --class-overview", {"--record", "r.gif", "--class-overview"}, "--record hoort bij"},
    {"a missing folder", {"--headless", "--record", "geen/map/r.gif"}, "de opname geen/map/r.gif kan niet"},
    {"a folder", {"--headless", "--record", "map.gif"}, "de opname map.gif kan niet"},
};

TEST(RecordOption, IsRefusedInDutchBeforeTheProgramStartsWhereItCannotBeWritten) {
    Runner runner;
    fs::create_directory(runner.folder() / "map.gif");
    runner.write_file("keys", "4");
    for (const RefusedCase& c : kRefused) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> options = c.options;
        if (options.front() == "--headless") options.insert(options.begin() + 1, {"--keys", "keys"});
        RunResult r = runner.run_program(options);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.standard_error.find(c.dutch), std::string::npos) << r.standard_error;
        EXPECT_EQ(r.standard_output, "");
    }
    EXPECT_EQ(recordings_in(runner.folder()), std::vector<std::string>{"map.gif"});
    EXPECT_TRUE(fs::is_empty(runner.folder() / "map.gif"));
}

TEST(RecordOption, SaysInEnglishWhenAskedForAndIsListedInTheHelp) {
    Runner runner;
    runner.use_environment({"LANGUAGE=en"});
    RunResult r = runner.run_program({"--headless", "--record", "no/such/folder/r.gif"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.standard_error.find("the recording no/such/folder/r.gif cannot be written: "), std::string::npos)
        << r.standard_error;
    EXPECT_NE(runner.run_program({"--help"}).standard_output.find("--record FILE.gif"), std::string::npos);
}

// A symlink at the recording's name is replaced, and what it points to kept.
TEST(RecordOption, ReplacesASymlinkInsteadOfWritingThroughIt) {
    Runner runner;
    runner.install_class_files();
    runner.write_file("kept.txt", "a pupil's file");
    fs::create_symlink("kept.txt", runner.folder() / "run.gif");
    RunResult r = runner.run("<wait 18>" + kStopTheProgram, {"--record", "run.gif"});
    ASSERT_EQ(r.status, 0) << r.standard_error;
    EXPECT_EQ(read_file(runner.folder() / "kept.txt"), "a pupil's file");
    EXPECT_FALSE(fs::is_symlink(runner.folder() / "run.gif"));
    EXPECT_EQ(read_gif(runner.folder() / "run.gif").frames.size(), 1u);
}

// A run the front end gives up (a streamed key script it cannot read) leaves
// no recording, not even a short one, and no temporary file.
TEST(RecordOption, ARunThatFailsLeavesNoRecording) {
    Runner runner;
    runner.install_class_files();
    RunResult r =
        runner.run_program({"--headless", "--keys", "-", "--record", "run.gif"}, "<wait 18>1<wait 18><nonsense>");
    EXPECT_EQ(r.status, 2) << r.standard_error;
    EXPECT_EQ(recordings_in(runner.folder()), std::vector<std::string>{});
}

// A disk that fills up while the tour runs: the lesson runs on to its end,
// and then the program says so and leaves no recording, not even a short one.
TEST(RecordOption, ADiskThatFillsUpLetsTheRunEndAndLeavesNoRecording) {
    PrivateMounts mounts;
    if (!mounts.available()) GTEST_SKIP() << mounts.reason();
    Runner runner;
    runner.install_class_files();
    fs::path disk = runner.folder() / "disk";
    fs::create_directory(disk);
    mounts.mount_small_disk(disk, 16 * 1024);  // the tour's recording is larger
    RunResult r = runner.run("<wait 18>" + kStartLessonOne + "<wait 18><space><wait 18><space><wait 91>", {"--record", "disk/run.gif"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.standard_error.find("de opname disk/run.gif kan niet geschreven worden"), std::string::npos)
        << r.standard_error;
    EXPECT_TRUE(fs::exists(runner.snapshots() / "final.png")) << "the run did not go on to its end";
    EXPECT_TRUE(fs::is_empty(disk));
}

}  // namespace
}  // namespace vm::test
