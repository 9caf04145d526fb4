// Every device operation of the saving, of the editor's writing and of the
// results printout failed in turn with every code the error recovery knows
// (and one it does not): the message shown, the continuation taken, and the
// files left behind, which must be exactly those of a run without a fault.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "results/pupil_index.h"
#include "results/reference_values_file.h"
#include "results/results_printout.h"
#include "results/saving.h"
#include "support/courseware_in_process.h"
#include "support/injected_fault.h"
#include "support/pinned_printer.h"
#include "support/private_mounts.h"

namespace vm {
namespace {

using test::CoursewareInProcess;
using test::InjectedFault;

constexpr int kGeneralCode = 64;  // "Bad file name": no message of its own

// Where the fault struck decides only which restart a full disk or a
// channel error leads to; every other code is retried.
struct CodeCase {
    int code;
    bool restarts;        // 52 and 61: the saving or the writing starts again
    const char* message;  // "%" stands for the current file name
};

const CodeCase kCodes[] = {
    {24, false, "Is de printer wel aangesloten of staat deze wel 'on line ?"},
    {25, false, "Is de printer aangesloten ? Ja, kijk dan de computer na."},
    {27, false, "Er is geen papier in de printer. Voorzie de printer van papier."},
    {52, true, "Heropenen van de file na het schrijven naar volle diskette. Druk spatie."},
    {53, false, "Ik kan het programma : % niet vinden. Plaats de goede disk."},
    {57, false, "Is de diskette kapot o.i.d. Plaats een reserve."},
    {61, true, "De disk is vol ! ! !  Plaats een andere geformatteerde diskette in drive A."},
    {62, false, "Er is een algemene fout in het programma. Het nummer van de fout is :  62"},
    {67, false, "Op de disk staan te veel programma's. Plaats een andere diskette."},
    {70, false, "Is de disk schrijfbeveiligd ? Verwijder de plakker of andere disk in drive A."},
    {71, false, "Plaats de werkschijf in drive A of sluit de disk ! !"},
    {72, false, "De diskette of de diskdrive is kapot. Probeer eerst een andere diskette."},
    {kGeneralCode, false, "Er is een algemene fout in het programma. Het nummer van de fout is :  64"},
};

std::string with_file_name(std::string message, const std::string& file) {
    if (size_t at = message.find('%'); at != std::string::npos) message.replace(at, 1, file);
    return message;
}

std::string lines_of(const std::array<float, 31>& values, const char* format = "%6.2f\r\n") {
    std::string s;
    char line[16];
    for (int i = 1; i <= 30; ++i) {
        std::snprintf(line, sizeof line, format, static_cast<double>(values[i]));
        s += line;
    }
    return s;
}

// One walk: the activity run once without a fault to count its operations,
// then once for every operation with the fault there.
struct Walk {
    std::function<void(CoursewareInProcess&)> prepare;
    std::function<void(CoursewareInProcess&)> run;
    // The file name the recovery shows when operation k (from 1) of the
    // operations seen in the clean run fails.
    std::function<std::string(const std::vector<DeviceOperation>&, size_t k)> file_at;
    Continuation restart;
};

// Fails every operation of `walk` in turn with `c` and checks each run
// against the clean one; returns the number of operations walked.
size_t walk_through(const Walk& walk, const CodeCase& c,
                  const std::function<void(const CoursewareInProcess& clean, const CoursewareInProcess& faulty)>&
                      same_files) {
    CoursewareInProcess clean;
    walk.prepare(clean);
    InjectedFault counting;
    counting.install(clean.services.device_gate);
    walk.run(clean);
    EXPECT_TRUE(clean.continuations.empty());
    const std::vector<DeviceOperation> operations = counting.seen();
    EXPECT_GT(operations.size(), 30u);
    for (size_t k = 1; k <= operations.size(); ++k) {
        SCOPED_TRACE("operation " + std::to_string(k) + " fails with " + std::to_string(c.code));
        CoursewareInProcess faulty;
        walk.prepare(faulty);
        InjectedFault fault(static_cast<int>(k), c.code);
        fault.install(faulty.services.device_gate);
        faulty.frontend.type(" ");
        walk.run(faulty);
        EXPECT_TRUE(fault.struck());
        EXPECT_TRUE(faulty.frontend.all_keys_used());
        EXPECT_EQ(faulty.continuations,
                  std::vector<Continuation>{c.restarts ? walk.restart : Continuation::Retry});
        if (faulty.screens_at_keys.size() != 1u) {
            ADD_FAILURE() << "the recovery asked " << faulty.screens_at_keys.size() << " times";
            continue;
        }
        const test::RecoveryScreen& shown = faulty.screens_at_keys[0];
        EXPECT_EQ(shown.message, with_file_name(c.message, walk.file_at(operations, k)));
        EXPECT_EQ(shown.space_line, "Druk op de spatie om het nog een keer te proberen.");
        EXPECT_EQ(shown.attribute, 0x06);
        if (c.code == 62 || c.code == kGeneralCode) {
            EXPECT_EQ(shown.location_line.substr(0, 34), "                   regelnummer :  ");
            EXPECT_GT(std::stoi(shown.location_line.substr(34)), 0);
        }
        EXPECT_EQ(faulty.state.fault_count, 1);
        same_files(clean, faulty);
    }
    return operations.size();
}

void PrintTo(const CodeCase& c, std::ostream* os) { *os << "code " << c.code; }

class FaultWalk : public testing::TestWithParam<CodeCase> {};

// The old files: an index of two records and JANSEN's earlier results.
void class_folder_with_jansen(CoursewareInProcess& c) {
    c.folder.write("datasort.asc", std::string("*AARTS           10 0     0     0") +
                                       "*BOS             7  1     2     6");
    std::array<float, 31> old_values{};
    old_values.fill(1);
    c.folder.write("JANSEN.geg", "JANSEN\r\n" + lines_of(old_values));
    c.state.pupil_name = "JANSEN";
    for (int i = 1; i <= 30; ++i) c.state.measured_values[i] = c.state.reference_values[i] = 10.0f + i;
    c.state.statistics = {.error_count = 0, .largest_error = 0, .largest_error_measure = 0, .mean_error = 0,
                          .grade = 10};
}

TEST_P(FaultWalk, EveryStepOfTheSavingLeavesOneResultsFileAndExactlyOneNewRecord) {
    Walk saving{class_folder_with_jansen, [](CoursewareInProcess& c) { save_pupil_results(c.services, c.state); },
                [](const std::vector<DeviceOperation>& ops, size_t k) {
                    // The index is the second file opened.
                    int opened = 0;
                    for (size_t i = 0; i < k; ++i)
                        if (ops[i] == DeviceOperation::Open) ++opened;
                    return std::string(opened < 2 ? "JANSEN.geg" : "datasort.asc");
                },
                Continuation::RestartSaving};
    size_t walked = walk_through(saving, GetParam(), [](const CoursewareInProcess& clean, const CoursewareInProcess& faulty) {
        EXPECT_EQ(faulty.file_names(), (std::vector<std::string>{"JANSEN.geg", "datasort.asc"}));
        EXPECT_EQ(faulty.folder.read("JANSEN.geg"), clean.folder.read("JANSEN.geg"));
        EXPECT_EQ(faulty.folder.read("datasort.asc"), clean.folder.read("datasort.asc"));
    });
    CoursewareInProcess clean;
    class_folder_with_jansen(clean);
    save_pupil_results(clean.services, clean.state);
    EXPECT_EQ(clean.folder.read("JANSEN.geg"), "JANSEN\r\n" + lines_of(clean.state.measured_values));
    EXPECT_EQ(clean.folder.read("datasort.asc").substr(66), "*JANSEN          10 0     0     0");
    RecordProperty("operations_walked", static_cast<int>(walked));
}

void old_reference_values(CoursewareInProcess& c) {
    std::array<float, 31> old_values{};
    old_values.fill(5);
    c.folder.write("MEETGEGE.VES", lines_of(old_values));
    for (int i = 1; i <= 30; ++i) c.state.reference_values[i] = 20.25f + i;
}

TEST_P(FaultWalk, EveryStepOfTheEditorsWritingLeavesTheNewReferenceValuesFile) {
    Walk writing{old_reference_values,
                 [](CoursewareInProcess& c) { write_reference_values(c.services, c.state); },
                 [](const std::vector<DeviceOperation>&, size_t) { return std::string("MEETGEGE.VES"); },
                 Continuation::RestartWriting};
    size_t walked =
        walk_through(writing, GetParam(), [](const CoursewareInProcess&, const CoursewareInProcess& faulty) {
            EXPECT_EQ(faulty.file_names(), std::vector<std::string>{"MEETGEGE.VES"});
            EXPECT_EQ(faulty.folder.read("MEETGEGE.VES"), lines_of(faulty.state.reference_values));
        });
    RecordProperty("operations_walked", static_cast<int>(walked));
}

std::string spooled_job(const CoursewareInProcess& c) { return c.folder.read(std::string(test::kSpoolFolder) + "/job-000001.prn"); }

// A printer fault at any line: the space bar prints that line again and the
// page goes on from there, nothing lost and nothing twice.
TEST(PrinterFaultWalk, EveryLineOfTheResultsPrintoutIsRetriedAndThePageContinues) {
    Walk printout{class_folder_with_jansen, [](CoursewareInProcess& c) { print_results(c.services, c.state); },
                  [](const std::vector<DeviceOperation>&, size_t) { return std::string(); }, Continuation::Retry};
    for (const CodeCase& printer_code : {kCodes[0], kCodes[1], kCodes[2]}) {
        walk_through(printout, printer_code, [](const CoursewareInProcess& clean, const CoursewareInProcess& faulty) {
            EXPECT_EQ(spooled_job(faulty), spooled_job(clean));
        });
    }
    CoursewareInProcess clean;
    class_folder_with_jansen(clean);
    print_results(clean.services, clean.state);
    EXPECT_NE(spooled_job(clean).find("     Naam leerling: JANSEN\r\n"), std::string::npos);
}

// The real thing: a write-protected disk, set right while the message
// waits for the space bar; the retry saves as if nothing had happened.
TEST(RealFault, AReadOnlyFolderIsWriteProtectedAndTheSavingGoesOnOnceItIsWritable) {
    CoursewareInProcess c;
    class_folder_with_jansen(c);
    const std::string old_index = c.folder.read("datasort.asc");
    test::PrivateMounts mounts;
    if (!mounts.available()) GTEST_SKIP() << mounts.reason();
    mounts.make_read_only(c.folder.path());
    std::filesystem::current_path(c.folder.path());  // the current folder as mounted now
    auto look_at_screen = c.frontend.on_key;
    c.frontend.on_key = [&] {
        look_at_screen();
        mounts.unmount_last();
        std::filesystem::current_path(c.folder.path());
    };
    c.frontend.type(" ");
    save_pupil_results(c.services, c.state);
    EXPECT_EQ(c.continuations, std::vector<Continuation>{Continuation::Retry});
    ASSERT_EQ(c.screens_at_keys.size(), 1u);
    EXPECT_EQ(c.screens_at_keys[0].message,
              "Is de disk schrijfbeveiligd ? Verwijder de plakker of andere disk in drive A.");
    EXPECT_EQ(c.folder.read("JANSEN.geg"), "JANSEN\r\n" + lines_of(c.state.measured_values));
    EXPECT_EQ(c.folder.read("datasort.asc"), old_index + "*JANSEN          10 0     0     0");
    EXPECT_EQ(c.file_names(), (std::vector<std::string>{"JANSEN.geg", "datasort.asc"}));
}

INSTANTIATE_TEST_SUITE_P(Codes, FaultWalk, testing::ValuesIn(kCodes),
                         [](const auto& info) { return "code" + std::to_string(info.param.code); });

}  // namespace
}  // namespace vm
