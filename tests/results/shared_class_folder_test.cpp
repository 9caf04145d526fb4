// One class folder shared by the PCs of a class: many programs saving at
// the same moment, pupils alike in their first eight letters among them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "results/class_folder.h"
#include "results/pupil_index.h"
#include "results/pupil_results_file.h"
#include "results/saving.h"
#include "support/fake_frontend.h"
#include "support/scratch_folder.h"

namespace vm {
namespace {

constexpr int kSavers = 24;
constexpr int kSavesEach = 3;

// Half of them share the 8.3 name "KLASGENO.geg" by their first letters.
std::string pupil_name(int saver) {
    std::string letter(1, static_cast<char>('A' + saver / 2));
    return saver % 2 == 0 ? "KLASGENOOT" + letter : "BOS" + letter;
}

float measured_value(int saver, int measure) { return static_cast<float>(measure) + static_cast<float>(saver) / 100; }

std::string results_file_of(int saver) {
    std::string s = pupil_name(saver) + "\r\n";
    char line[16];
    for (int i = 1; i <= 30; ++i) {
        std::snprintf(line, sizeof line, "%6.2f\r\n", static_cast<double>(measured_value(saver, i)));
        s += line;
    }
    return s;
}

std::string record_of(int saver) {
    std::string name = pupil_name(saver);
    return test::pupil_record(name, " 10", " .5", " .25", " " + std::to_string(saver % 10));
}

// A PC's clock runs in real time: its programs really wait on each other
// for the index.
class RealTimeFrontend : public test::FakeFrontend {
public:
    uint64_t microseconds_since_midnight() override {
        auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) % 86400000000ull;
    }
};

// One PC: its own program, which waits at `start` and then saves.
[[noreturn]] void saver(int number, int start) {
    char go;
    if (::read(start, &go, 1) != 0) ::_exit(3);
    RealTimeFrontend frontend;
    Display display;
    Settings settings;
    Services services(display, frontend, settings);
    ProgramState state;
    state.pupil_name = pupil_name(number);
    for (int i = 1; i <= 30; ++i) state.measured_values[i] = measured_value(number, i);
    state.statistics = {.error_count = static_cast<float>(number % 10), .largest_error = 0.25f,
                        .largest_error_measure = 1, .mean_error = 0.5f, .grade = 10};
    try {
        for (int s = 0; s < kSavesEach; ++s) save_pupil_results(services, state);
    } catch (const BasicError& e) {
        ::_exit(e.code());  // no recovery here: any fault fails the test, its code the status  // no recovery here: any fault fails the test
    }
    ::_exit(0);
}

TEST(SharedClassFolder, SaversOnManyPCsAtOnceKeepEveryRecordOnceAndEveryResultsFileWhole) {
    test::ScratchFolder folder;
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> savers;
    for (int n = 0; n < kSavers; ++n) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(start[1]);
            saver(n, start[0]);
        }
        savers.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);  // all of them at once
    for (pid_t pid : savers) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a saver failed: " << status;
    }
    std::filesystem::current_path(previous);

    std::string index = folder.read("datasort.asc");
    constexpr size_t kRecord = kPupilRecordLength;
    ASSERT_EQ(index.size(), kRecord * kSavers * kSavesEach);
    std::map<std::string, int> records;
    for (size_t at = 0; at < index.size(); at += kRecord) ++records[index.substr(at, kRecord)];
    std::map<std::string, int> expected;
    for (int n = 0; n < kSavers; ++n) expected[record_of(n)] = kSavesEach;
    EXPECT_EQ(records, expected);

    OperationGate gate;
    FileService files(gate, folder.path());
    for (int n = 0; n < kSavers; ++n) {
        std::string file = results_file_for_reading(files, pupil_name(n));
        EXPECT_EQ(folder.read(file), results_file_of(n)) << pupil_name(n) << " in " << file;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), kSavers + 1)
        << "one results file for every pupil, the index, and nothing else";
}

}  // namespace
}  // namespace vm
