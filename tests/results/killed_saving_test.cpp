// A program killed (SIGKILL, as a pulled plug or a closed laptop does) at
// any file operation of the saving: the data files stay whole, and its
// temporary file, once old enough, is taken away by the next saving or by
// erase-all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "results/class_folder.h"
#include "results/erase_all.h"
#include "results/saving.h"
#include "services/files/staged_file.h"
#include "support/fake_frontend.h"
#include "support/injected_fault.h"
#include "support/scratch_folder.h"

namespace vm::test {
namespace {

// The courseware's services in the current folder, as a program has them.
struct Program {
    FakeFrontend frontend;
    Display display;
    Settings settings;
    Services services{display, frontend, settings};
    ProgramState state;

    Program() {
        state.pupil_name = "JANSEN";
        for (int i = 1; i <= 30; ++i) state.measured_values[i] = static_cast<float>(i);
        state.statistics = {.error_count = 0, .largest_error = 0, .largest_error_measure = 1, .mean_error = 0, .grade = 10};
    }
};

const std::string kRecord = pupil_record("JANSEN", " 10", " 0", " 0", " 0");

std::vector<std::string> temporary_files(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (is_temporary_file_name(entry.path().filename().string())) found.push_back(entry.path().filename());
    return found;
}

// Every temporary file as a killed program leaves it some minutes later.
void let_time_pass(const std::filesystem::path& folder) {
    for (const std::string& name : temporary_files(folder)) {
        timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (folder / name).c_str(), times, 0), 0);
    }
}

class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

size_t operations_of_a_saving() {
    ScratchFolder folder;
    InFolder here(folder.path());
    Program program;
    InjectedFault counting;
    counting.install(program.services.device_gate);
    save_pupil_results(program.services, program.state);
    save_pupil_results(program.services, program.state);  // over an existing results file and index
    return counting.seen().size();
}

// A program that saves twice and is killed at operation k.
void killed_at(size_t k, const std::filesystem::path& folder) {
    pid_t pid = ::fork();
    if (pid == 0) {
        InFolder here(folder);
        Program program;
        size_t seen = 0;
        program.services.device_gate.install([&](DeviceOperation) {
            if (++seen == k) ::raise(SIGKILL);
        });
        save_pupil_results(program.services, program.state);
        save_pupil_results(program.services, program.state);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "operation " << k << " was never reached";
}

TEST(KilledSaving, LeavesWholeFilesAndNoTemporaryFileAfterTheNextSavingOrEraseAll) {
    const size_t operations = operations_of_a_saving();
    ASSERT_GT(operations, 60u);
    int left_behind = 0;
    for (size_t k = 1; k <= operations; ++k) {
        SCOPED_TRACE("killed at operation " + std::to_string(k));
        ScratchFolder folder;
        killed_at(k, folder.path());
        left_behind += !temporary_files(folder.path()).empty();
        let_time_pass(folder.path());
        InFolder here(folder.path());
        Program next;
        if (k % 2 == 1) {
            save_pupil_results(next.services, next.state);
            EXPECT_EQ(folder.read("JANSEN.geg"), pupil_results_file("JANSEN", next.state.measured_values));
            std::string index = folder.read("datasort.asc");
            ASSERT_GE(index.size(), kRecord.size());
            ASSERT_EQ(index.size() % kRecord.size(), 0u);
            for (size_t at = 0; at < index.size(); at += kRecord.size()) EXPECT_EQ(index.substr(at, kRecord.size()), kRecord);
        } else {
            next.frontend.type("J ");
            erase_all(next.services, next.state);
            EXPECT_FALSE(std::filesystem::exists(folder / "JANSEN.geg"));
            EXPECT_FALSE(std::filesystem::exists(folder / "datasort.asc"));
        }
        EXPECT_EQ(temporary_files(folder.path()), std::vector<std::string>{});
    }
    RecordProperty("runs_that_left_a_temporary_file", left_behind);
    EXPECT_GT(left_behind, 0) << "no kill ever met a temporary file: the walk tests nothing";
}

}  // namespace
}  // namespace vm::test
