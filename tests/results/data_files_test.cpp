// The data files byte for byte: the reference values, the pupil results file
// with its collision-safe name, and the records of the pupil index.
#include <gtest/gtest.h>

#include <ostream>
#include <unistd.h>

#include <string>

#include "results/pupil_index.h"
#include "results/pupil_results_file.h"
#include "results/reference_values_file.h"
#include "results/saving.h"
#include "support/fake_frontend.h"
#include "support/scratch_folder.h"

namespace vm {
namespace {

// The courseware works in the current folder: each test runs in a fresh one.
class DataFiles : public testing::Test {
protected:
    // The members are already built when the body runs, so the scratch folder exists before it
    // becomes the current one. previous_ is set first and keeps the way back.
    DataFiles() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(folder.path()); }
    // This body runs before the members are destroyed, so the scratch folder is no longer the
    // current folder when its own destructor runs.
    ~DataFiles() override { std::filesystem::current_path(previous_); }

    // A pupil whose values are the reference values 10, 11, ..., 39 plus `offset`.
    void pupil(const std::string& name, float offset = 0) {
        state.pupil_name = name;
        for (int i = 1; i <= 30; ++i) {
            state.reference_values[i] = static_cast<float>(9 + i);
            state.measured_values[i] = state.reference_values[i] + offset;
        }
        // Fixed figures, not worked out from the values: an offset of 0.5 still gives no errors
        // and grade 10. Tests that look at the figures set their own.
        state.statistics = {.error_count = 0, .largest_error = 0.25f, .largest_error_measure = 3,
                            .mean_error = 0.5f, .grade = 10};
    }

    static std::string lines(int first, int last, const std::string& suffix = ".00") {
        std::string s;
        // The single leading blank gives the six-character picture only for two-digit numbers: 13
        // becomes " 13.00".
        for (int v = first; v <= last; ++v) s += " " + std::to_string(v) + suffix + "\r\n";
        return s;
    }

    std::filesystem::path previous_;
    test::ScratchFolder folder;
    test::FakeFrontend frontend;
    Display display;
    Settings settings;
    // Must stay below the three members it is built from, as members are initialised in order of
    // declaration.
    Services services{display, frontend, settings};
    ProgramState state;
};

TEST_F(DataFiles, ReferenceValuesAreThirtyPictureLines) {
    pupil("X");
    state.reference_values[1] = 12.5f;
    state.reference_values[2] = 100;
    state.reference_values[3] = 0.8f;
    write_reference_values(services, state);
    std::string file = folder.read("MEETGEGE.VES");
    // Measures 1 to 3 were replaced above, so the plain run starts at measure 4, which is 13.
    // Thirty lines of 6 characters plus CR LF make the 240 bytes.
    EXPECT_EQ(file, " 12.50\r\n100.00\r\n  0.80\r\n" + lines(13, 39));
    EXPECT_EQ(file.size(), 240u);

    // A fresh state makes sure the values come from the file and are not left over from the
    // writing.
    ProgramState read;
    read_reference_values(services, read);
    EXPECT_EQ(read.reference_values, state.reference_values);
}

TEST_F(DataFiles, AValueTooLargeForThePictureIsReadBackFromItsOverflowForm) {
    // A percent sign stands before a number that didn't fit the picture. These two lines are
    // entries 1 and 2, so 12 to 39 fill entries 3 to 30. The lower-case file name must be found as
    // well.
    folder.write("meetgege.ves", "% 1000\r\n%-123.456\r\n" + lines(12, 39));
    read_reference_values(services, state);
    EXPECT_EQ(state.reference_values[1], 1000);
    EXPECT_EQ(state.reference_values[2], -123.456f);
    EXPECT_EQ(state.reference_values[3], 12);
    EXPECT_EQ(state.reference_values[30], 39);
}

TEST_F(DataFiles, ThePupilResultsFileHoldsTheFullNameAndTheThirtyValues) {
    pupil("VANDERHEIJDEN", 0.5f);
    EXPECT_EQ(write_pupil_results_file(services, state), "VANDERHE.geg");
    std::string file = folder.read("VANDERHE.geg");
    EXPECT_EQ(file, "VANDERHEIJDEN\r\n" + lines(10, 39, ".50"));
    EXPECT_EQ(file.size(), 13u + 242u);
}

TEST_F(DataFiles, APupilWhoseNameAgreesInEightLettersGetsAFileOfHisOwn) {
    pupil("JANSENMARIE", 0.1f);
    write_pupil_results_file(services, state);
    const std::string marie = folder.read("JANSENMA.geg");

    pupil("JANSENMARK", 0.2f);
    // Both names shorten to JANSENMA, which is taken by another full name, so the digit 1 replaces
    // the eighth letter.
    EXPECT_EQ(write_pupil_results_file(services, state), "JANSENM1.geg");
    EXPECT_EQ(folder.read("JANSENMA.geg"), marie);
    EXPECT_EQ(folder.read("JANSENM1.geg"), "JANSENMARK\r\n" + lines(10, 39, ".20"));

    pupil("JANSENMARK", 0.3f);  // redoes the lesson: his own file is replaced
    EXPECT_EQ(write_pupil_results_file(services, state), "JANSENM1.geg");
    EXPECT_EQ(folder.read("JANSENM1.geg"), "JANSENMARK\r\n" + lines(10, 39, ".30"));
    EXPECT_FALSE(std::filesystem::exists(folder / "JANSENM2.geg"));

    // Reading must lead each full name to its own file. The bare JANSENMA matches no full name and
    // falls back on the plain file name, and BOS gets its plain name although no such file was
    // written.
    EXPECT_EQ(results_file_for_reading(services.files, "JANSENMARK"), "JANSENM1.geg");
    EXPECT_EQ(results_file_for_reading(services.files, "JANSENMARIE"), "JANSENMA.geg");
    EXPECT_EQ(results_file_for_reading(services.files, "JANSENMA"), "JANSENMA.geg") << "the first 8 letters still find";
    EXPECT_EQ(results_file_for_reading(services.files, "BOS"), "BOS.geg");
}

TEST_F(DataFiles, NumberedNamesGiveUpLettersAsTheNumberGrows) {
    // The stem stays within 8 characters, digits included: number 1 leaves seven letters and 12
    // leaves six. A short name such as BOS has room and loses none, and number 0 adds no digit.
    EXPECT_EQ(results_file_candidate("VANDERHEIJDEN", 0), "VANDERHE.geg");
    EXPECT_EQ(results_file_candidate("VANDERHEIJDEN", 1), "VANDERH1.geg");
    EXPECT_EQ(results_file_candidate("VANDERHEIJDEN", 12), "VANDER12.geg");
    EXPECT_EQ(results_file_candidate("BOS", 0), "BOS.geg");
    EXPECT_EQ(results_file_candidate("BOS", 3), "BOS3.geg");
    EXPECT_EQ(results_file_candidate("GEENNAAM", 0), "GEENNAAM.geg");
}

// The record's 32 bytes after the used mark.
struct RecordCase {
    MeasureStatistics statistics;
    // These 17 bytes follow the mark and the 15-character name: grade 3, mean error 6, largest
    // error 6, error count 2.
    const char* fields;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter; without it
// a failing case would be shown as raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << "fields \"" << c.fields << "\""; }

// DataFiles already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PupilRecord : public DataFiles, public testing::WithParamInterface<RecordCase> {};

TEST_P(PupilRecord, StoresTheFigures) {
    pupil("JANSEN");
    // Replaces the figures that pupil() filled in, so it has to come after that call.
    state.statistics = GetParam().statistics;
    WrittenRecord none;
    add_pupil_record(services, state, none);
    // There is no index beforehand, so the single record must be the whole file.
    EXPECT_EQ(folder.read("datasort.asc"), std::string("*JANSEN         ") + GetParam().fields);
}

// Figures are cut to their field, not rounded: 0.37 / 3 is stored as ".12333" and 0.2 / 30 =
// 0.00667 as ".00666". Shorter ones keep a leading blank and are filled up behind, as in " .25  ".
// In the fourth case " 12.25" fills its field, so the count 12 follows without a gap.
INSTANTIATE_TEST_SUITE_P(
    Cases, PupilRecord,
    testing::Values(
        RecordCase{{.error_count = 0, .largest_error = 1.5f, .mean_error = 0.25f, .grade = 10}, " 10 .25   1.5   0"},
        RecordCase{{.error_count = 5, .largest_error = 0.5f, .mean_error = 0.37f / 3, .grade = 7.5f},
                   "7.5.12333 .5    5"},
        RecordCase{{.error_count = 6, .largest_error = 2, .mean_error = 1, .grade = 7}, " 7  1     2     6"},
        RecordCase{{.error_count = 12, .largest_error = 12.25f, .mean_error = 3.125f, .grade = 4}, " 4  3.125 12.2512"},
        RecordCase{{.error_count = 0, .largest_error = 0, .mean_error = 0, .grade = 10}, " 10 0     0     0"},
        // Small errors in the fixed form, not the mantissa of the exponent form.
        RecordCase{{.error_count = 1, .largest_error = 0.2f, .mean_error = 0.2f / 30, .grade = 9.5f},
                   "9.5.00666 .2    1"}));

TEST_F(DataFiles, ARecordIsAddedAtTheFirstFreeRecord) {
    std::string three_records;
    // The mark, 15 characters of name and 17 of figures make 33 bytes a record, so the new one
    // must start at byte 99 with the earlier ones untouched.
    for (const char* name : {"AARTS          ", "BOS            ", "CLAES          "})
        three_records += std::string("*") + name + " 10 0     0     0";
    folder.write("datasort.asc", three_records);
    pupil("DEKKER");
    WrittenRecord none;
    add_pupil_record(services, state, none);
    std::string index = folder.read("datasort.asc");
    ASSERT_EQ(index.size(), 4u * 33u);
    EXPECT_EQ(index.substr(0, 99), three_records);
    EXPECT_EQ(index.substr(99, 16), "*DEKKER         ");
}

// A disk that is full when the eleventh line of the results file is written
// makes the recovery start the saving again; the index still gains one record.
TEST_F(DataFiles, ARestartedSavingWritesOneRecord) {
    int writes = 0;
    services.device_gate.install([&](DeviceOperation op) {
        // Only item writes are counted, because the && skips the increment for other operations.
        // The count isn't reset, so it equals 11 just once: the name and ten values go through,
        // the next write fails, and the restarted saving passes.
        if (op == DeviceOperation::WriteItem && ++writes == 11) throw BasicError(kDiskFull);
    });
    int restarts = 0;
    services.recovery.set_handler([&](const BasicError& error, const Operation& op) {
        EXPECT_EQ(error.code(), kDiskFull);
        EXPECT_EQ(op.situation, Situation::Saving);
        ++restarts;
        // The handler chooses how to go on after the error; this answer makes the saving begin
        // anew instead of retrying the one write.
        return Continuation::RestartSaving;
    });
    services.recovery.install();
    pupil("JANSEN", 0.5f);
    save_pupil_results(services, state);
    EXPECT_EQ(restarts, 1);
    // The file must be complete and hold nothing twice, so the lines written before the failure
    // may not remain in front of the new ones.
    EXPECT_EQ(folder.read("JANSEN.geg"), "JANSEN\r\n" + lines(10, 39, ".50"));
    // One record is 33 bytes; a second one from the restart would make it 66.
    EXPECT_EQ(folder.read("datasort.asc").size(), 33u);
}

}  // namespace
}  // namespace vm
