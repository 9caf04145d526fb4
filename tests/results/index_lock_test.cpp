// Another PC holds the pupil index while a saving wants to add its record:
// the pupil is told, the wait is bounded, the error recovery takes over,
// and the retry after the other PC let go adds the record exactly once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "results/class_folder.h"
#include "results/saving.h"
#include "support/courseware_in_process.h"
#include "support/live_run.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

constexpr const char* kWaitingLine = "De resultaten wachten op een andere pc.";
constexpr const char* kNotReady = "Plaats de werkschijf in drive A of sluit de disk ! !";
constexpr uint64_t kBoundedWait = 30000000;  // microseconds

// Another PC's program: holds a lock on the whole index until told to let go.
class OtherPc {
public:
    explicit OtherPc(const std::filesystem::path& index) {
        int ready[2], release[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(release, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            int fd = ::open(index.c_str(), O_RDWR | O_CREAT, 0666);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            if (fd < 0 || ::fcntl(fd, F_SETLK, &lock) != 0) ::_exit(1);
            char c = 'L';
            if (::write(ready[1], &c, 1) != 1) ::_exit(1);
            [[maybe_unused]] ssize_t n = ::read(release[0], &c, 1);  // until told, or the test ends
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char c = 0;
        holding_ = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    ~OtherPc() { let_go(); }

    bool holding() const { return holding_; }
    // Lets go of the index and waits until that PC's program has ended.
    void let_go() {
        if (release_ < 0) return;
        ::close(release_);
        release_ = -1;
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holding_ = false;
};

TEST(IndexLock, ThePupilIsToldTheWaitIsBoundedAndTheRetrySavesOnce) {
    CoursewareInProcess c;
    c.state.pupil_name = "JANSEN";
    for (int i = 1; i <= 30; ++i) c.state.measured_values[i] = 10;
    c.state.statistics = {.error_count = 0, .largest_error = 0, .largest_error_measure = 1, .mean_error = 0, .grade = 10};
    OtherPc other(c.folder / "datasort.asc");
    ASSERT_TRUE(other.holding());

    std::optional<uint64_t> told_at;
    uint64_t now = 0;
    c.frontend.on_clock = [&](uint64_t t) {
        now = t;
        if (!told_at && c.row(25) == kWaitingLine) told_at = t;
    };
    std::optional<uint64_t> recovery_at;
    auto record_screen = c.frontend.on_key;
    c.frontend.on_key = [&] {
        record_screen();
        recovery_at = now;
        other.let_go();  // the space bar under the message: the other PC is done by then
    };
    c.frontend.type(" ");
    save_pupil_results(c.services, c.state);

    ASSERT_TRUE(told_at) << "the waiting line never showed";
    ASSERT_TRUE(recovery_at);
    EXPECT_GE(*recovery_at - *told_at, kBoundedWait);
    EXPECT_LT(*recovery_at - *told_at, kBoundedWait + 2000000);
    ASSERT_EQ(c.screens_at_keys.size(), 1u);
    EXPECT_EQ(c.screens_at_keys[0].message, kNotReady);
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
TEST(IndexLock, TheWholeLessonWaitsAndSavesOnceAfterTheOtherPcLetGo) {
    Runner runner;
    KnownLesson lesson;
    runner.write_file("MEETGEGE.VES", reference_values_file(lesson.reference));
    OtherPc other(runner.folder() / "datasort.asc");
    ASSERT_TRUE(other.holding());
    LiveRun live(runner);
    live.type(known_lesson_keys());
    Snapshot waiting = live.snap("waiting");
    EXPECT_EQ(waiting.text_at(3, 1, 52), kNotReady);
    other.let_go();
    live.type(" ");
    EXPECT_EQ(live.snap("results").text_at(9, 10, 21), "Naam leerling :JANSEN");
    live.type(kCloseTheLessonAndStop);
    ASSERT_EQ(live.finish().status, 0);
    EXPECT_EQ(read_file(runner.folder() / "datasort.asc"), pupil_record("JANSEN", "7.5", ".05133", ".60000", " 5"));
    EXPECT_EQ(read_file(runner.folder() / "JANSEN.geg"), pupil_results_file("JANSEN", lesson.measured));
}

}  // namespace
}  // namespace vm::test
