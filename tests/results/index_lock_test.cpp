// Another PC holds the pupil index while a saving wants to add its record:
// the pupil is told, the wait is bounded, the error recovery takes over,
// and the retry after the other PC let go adds the record exactly once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "results/class_folder.h"
#include "results/other_pc.h"
#include "results/pupil_index.h"
#include "results/saving.h"
#include "support/courseware_in_process.h"
#include "support/live_run.h"
#include "support/shared_keys.h"
#include "support/scratch_folder.h"

namespace vm::test {
namespace {

constexpr const char* kWaitingLine = "De resultaten wachten op een andere pc.";
constexpr const char* kNotReady = "Plaats de werkschijf in drive A of sluit de disk ! !";
constexpr auto kBoundedWait = std::chrono::seconds(30);

// The known lesson's class folder, whose index another PC holds.
class HeldIndexLesson : public testing::Test {
protected:
    void SetUp() override {
        runner.write_file("MEETGEGE.VES", reference_values_file(lesson.reference));
        other.emplace(runner.folder() / "datasort.asc");
        ASSERT_TRUE(other->holding());
    }

    Runner runner;
    KnownLesson lesson;
    std::optional<OtherPc> other;
};

TEST(IndexLock, ThePupilIsToldTheWaitIsBoundedAndTheRetrySavesOnce) {
    CoursewareInProcess c;
    c.state.pupil_name = "JANSEN";
    for (int i = 1; i <= 30; ++i) c.state.measured_values[i] = 10;
    c.state.statistics = {.error_count = 0, .largest_error = 0, .largest_error_measure = 1, .mean_error = 0, .grade = 10};
    OtherPc other(c.folder / "datasort.asc");
    ASSERT_TRUE(other.holding());

    // The wait is for another program, so it is measured in real time, not by
    // the front end's clock (which this one lets pass at once).
    using RealTime = std::chrono::steady_clock;
    std::optional<RealTime::time_point> told_at;
    c.frontend.on_clock = [&](uint64_t) {
        if (!told_at && c.row(25) == kWaitingLine) told_at = RealTime::now();
    };
    std::optional<RealTime::time_point> recovery_at;
    auto record_screen = c.frontend.on_key;
    c.frontend.on_key = [&] {
        record_screen();
        recovery_at = RealTime::now();
        other.let_go();  // the space bar under the message: the other PC is done by then
    };
    c.frontend.type(" ");
    save_pupil_results(c.services, c.state);

    ASSERT_TRUE(told_at) << "the waiting line never showed";
    ASSERT_TRUE(recovery_at);
    EXPECT_GE(*recovery_at - *told_at, kBoundedWait);
    ASSERT_EQ(c.screens_at_keys.size(), 1u);
    EXPECT_EQ(c.screens_at_keys[0].message, kNotReady);
    // Below it, who holds the index: this test's other process, of root's account.
    const std::string& detail = c.screens_at_keys[0].detail;
    EXPECT_NE(detail.find(" " + std::to_string(other.pid()) + " "), std::string::npos) << detail;
    EXPECT_NE(detail.find((c.folder / "datasort.asc").string()), std::string::npos) << detail;
    EXPECT_NE(detail.find("(0)"), std::string::npos) << "root's account: " << detail;
    EXPECT_EQ(c.continuations, std::vector<Continuation>{Continuation::Retry});
    EXPECT_EQ(c.folder.read("datasort.asc"), pupil_record("JANSEN", " 10", " 0", " 0", " 0"));
    EXPECT_TRUE(c.frontend.all_keys_used());
}

TEST(IndexLock, AnIndexLetGoWhileTheSavingWaitsIsTakenWithoutTheRecovery) {
    CoursewareInProcess c;
    c.state.pupil_name = "BOS";
    c.state.statistics = {.error_count = 0, .largest_error = 0, .largest_error_measure = 1, .mean_error = 0, .grade = 10};
    OtherPc other(c.folder / "datasort.asc");
    ASSERT_TRUE(other.holding());
    std::optional<uint64_t> told_at;
    c.frontend.on_clock = [&](uint64_t t) {
        if (!told_at && c.row(25) == kWaitingLine) told_at = t;
        if (told_at && t - *told_at > 5000000) other.let_go();  // five seconds later
    };
    save_pupil_results(c.services, c.state);
    EXPECT_TRUE(told_at);
    EXPECT_TRUE(c.continuations.empty());
    EXPECT_EQ(c.row(25), "") << "the waiting line stays";
    EXPECT_EQ(c.folder.read("datasort.asc"), pupil_record("BOS", " 10", " 0", " 0", " 0"));
}

// The same through the whole program: the lesson's saving meets a held
// index, the recovery's message comes, and after the other PC let go the
// space bar saves the lesson with one record.
TEST_F(HeldIndexLesson, TheWholeLessonWaitsAndSavesOnceAfterTheOtherPcLetGo) {
    LiveRun live(runner);
    live.type(known_lesson_keys());
    Snapshot waiting = live.snap("waiting");
    EXPECT_EQ(waiting.text_at(3, 1, 52), kNotReady);
    other->let_go();
    live.type(" ");
    EXPECT_EQ(live.snap("results").text_at(9, 10, 21), "Naam leerling :JANSEN");
    live.type(kCloseTheLessonAndStop);
    ASSERT_EQ(live.finish().status, 0);
    EXPECT_EQ(read_file(runner.folder() / "datasort.asc"), pupil_record("JANSEN", "7.5", ".05133", ".60000", " 5"));
    EXPECT_EQ(read_file(runner.folder() / "JANSEN.geg"), pupil_results_file("JANSEN", lesson.measured));
}


// A lock held for 5 s of real time: the headless runner, whose own clock
// passes at once, waits for it as a window would, and saves the lesson with
// one record, without the error recovery.
TEST_F(HeldIndexLesson, AHeadlessSavingWaitsInRealTimeForALockHeldFiveSeconds) {
    constexpr auto kHeld = std::chrono::seconds(5);
    const auto start = std::chrono::steady_clock::now();
    std::thread letting_go([&] {
        std::this_thread::sleep_for(kHeld);  // the other PC's work, not a wait for the program
        other->let_go();
    });
    RunResult r = runner.run(known_lesson_keys() + "<snap results>" + kCloseTheLessonAndStop);
    const auto took = std::chrono::steady_clock::now() - start;
    letting_go.join();
    EXPECT_EQ(r.status, 0) << r.standard_error;
    EXPECT_EQ(runner.snapshot("results").text_at(9, 10, 21), "Naam leerling :JANSEN");
    EXPECT_GE(took, kHeld);
    EXPECT_EQ(read_file(runner.folder() / "datasort.asc"), pupil_record("JANSEN", "7.5", ".05133", ".60000", " 5"));
}

// Thirty PCs of a class, each saving five lessons through the headless
// runner at the same moment: every record and every results file is kept,
// none given up for a lock that a classmate held for a moment.
TEST(IndexLock, ThirtyHeadlessSaversOfFiveLessonsEachKeepEveryRecordAndFile) {
    constexpr int kSavers = 30;
    constexpr int kRounds = 5;
    KnownLesson lesson;
    ScratchFolder klas;
    klas.write("MEETGEGE.VES", reference_values_file(lesson.reference));
    auto pupil = [](int n) { return std::string{static_cast<char>('A' + n % 26), static_cast<char>('A' + n / 26)}; };
    std::vector<std::unique_ptr<Runner>> runners;
    for (int n = 0; n < kSavers; ++n) {
        runners.push_back(std::make_unique<Runner>());
        runners.back()->use_class_folder(klas.path());
    }
    std::vector<RunResult> results(kSavers);
    std::vector<std::thread> pcs;
    for (int n = 0; n < kSavers; ++n)
        pcs.emplace_back([&, n] {
            std::string keys;
            for (int round = 1; round <= kRounds; ++round)
                keys += known_lesson_keys(pupil(n)) + "<snap saved" + std::to_string(round) + ">" + kCloseTheLesson;
            results[static_cast<size_t>(n)] = runners[static_cast<size_t>(n)]->run(keys + kStopTheProgram);
        });
    for (std::thread& pc : pcs) pc.join();

    std::map<std::string, int> records;
    std::string index = klas.read("datasort.asc");
    for (size_t at = 0; at + kPupilRecordLength <= index.size(); at += kPupilRecordLength)
        ++records[index.substr(at, kPupilRecordLength)];
    std::map<std::string, int> expected;
    for (int n = 0; n < kSavers; ++n) {
        const std::string name = pupil(n);
        EXPECT_EQ(results[static_cast<size_t>(n)].status, 0) << name << ": " << results[static_cast<size_t>(n)].standard_error;
        for (int round = 1; round <= kRounds; ++round)
            EXPECT_EQ(runners[static_cast<size_t>(n)]->snapshot("saved" + std::to_string(round)).text_at(9, 10, 15 + static_cast<int>(name.size())),
                      "Naam leerling :" + name)
                << name << " round " << round;
        expected[pupil_record(name, "7.5", ".05133", ".60000", " 5")] = kRounds;
        EXPECT_EQ(klas.read(name + ".geg"), pupil_results_file(name, lesson.measured)) << name;
    }
    EXPECT_EQ(index.size(), static_cast<size_t>(kPupilRecordLength) * kSavers * kRounds);
    EXPECT_EQ(records, expected);
}

}  // namespace
}  // namespace vm::test
