/*
 * Runs the file service against a real scratch folder and compares the bytes on disk, the names in
 * the folder and the error codes. Most tests open a name in one mode, read or write items or
 * records, and close, because output reaches its final name only at the close. The gate is shared
 * with the service, so a test can watch its operations or make one fail. Each test gets its own
 * folder, gate and service, and nothing carries over between them.
 */
#include "services/files/file_service.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "results/pupil_index.h"
#include "support/error_code.h"
#include "support/scratch_folder.h"

namespace vm {
namespace {

using test::error_code_of;

class FileServiceTest : public testing::Test {
protected:
    // Sorted because a directory iterator promises no order; the comparison is by bytes, so
    // upper-case names come before lower-case ones.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    // Writes one value a line. The close belongs to the helper, since the finished file appears
    // under its name only then and the callers look at the folder straight afterwards.
    void write_reference_values(std::string_view name, std::initializer_list<float> values) {
        files.open(name, OpenMode::Output);
        for (float v : values) files.write_picture("###.##", v, End::Line);
        files.close_all();
    }

    test::ScratchFolder folder;
    OperationGate gate;
    FileService files{gate, folder.path()};
};

TEST_F(FileServiceTest, WritesItemsAsTheScreenPrintsThem) {
    // The picture is six characters wide, so 12.5 gets one leading blank, 100 none and 0.8 two.
    write_reference_values("MEETGEGE.VES", {12.5f, 100, 0.8f});
    EXPECT_EQ(folder.read("MEETGEGE.VES"), " 12.50\r\n100.00\r\n  0.80\r\n");

    files.open("LIJST.TXT", OpenMode::Output);
    // `End::Stay` adds nothing after the text. The blanks around 5 come from the number itself:
    // one in the place of the sign and one behind it. The minus takes the sign's place in `-.25 `,
    // which also loses its leading zero.
    files.write("Totaal", End::Stay);
    files.write_number(5);
    files.write("fouten.");
    files.write_number(-0.25f, End::Line);
    files.close_all();
    EXPECT_EQ(folder.read("LIJST.TXT"), "Totaal 5 fouten.\r\n-.25 \r\n");
}

TEST_F(FileServiceTest, FindsAFileWrittenInOneCaseByTheOther) {
    write_reference_values("MEETGEGE.VES", {12.5f, 0.05f});
    files.open("meetgege.ves", OpenMode::Input);
    EXPECT_EQ(files.read_number(), 12.5f);
    EXPECT_EQ(files.read_number(), 0.05f);
    // Two values were written, so the third read finds only the last line end and reports the end
    // instead of returning zero.
    EXPECT_EQ(error_code_of([&] { files.read_number(); }), kInputPastEnd);
    files.close_all();
}

TEST_F(FileServiceTest, CreatingANameThatExistsInAnotherCaseReusesThatFile) {
    folder.write("DATASORT.ASC", "*OLD");
    // Opening for random access must keep what is there, unlike `Output`, which replaces the
    // contents; the `*OLD` check below relies on that difference.
    files.open("datasort.asc", OpenMode::Random, 4);
    files.close_all();
    write_reference_values("meetgege.ves", {1});
    write_reference_values("MEETGEGE.VES", {2});
    // Two names for four openings: a second spelling reuses the existing file, and the spelling on
    // disk stays that of the first creation.
    EXPECT_EQ(names(), (std::vector<std::string>{"DATASORT.ASC", "meetgege.ves"}));
    EXPECT_EQ(folder.read("DATASORT.ASC"), "*OLD");
    EXPECT_EQ(folder.read("meetgege.ves"), "  2.00\r\n");  // truncated, then written
}

TEST_F(FileServiceTest, ReadsTheNameLineAndTheValuesOfAResultsFile) {
    folder.write("JANSEN.geg", "JANSEN\r\n 12.50\r\n  8.00\r\n");
    files.open("JANSEN.GEG", OpenMode::Input);
    EXPECT_EQ(files.read_text(), "JANSEN");
    EXPECT_EQ(files.read_number(), 12.5f);
    EXPECT_EQ(files.read_number(), 8.0f);
    files.close_all();
}

TEST_F(FileServiceTest, RandomAccessRecordsHaveFieldsAtFixedOffsets) {
    // Three full records of filler, so that record 4 begins exactly at the old end, at offset 3 *
    // kPupilRecordLength, and any write outside it would show.
    folder.write("datasort.asc", std::string(3 * kPupilRecordLength, 'x'));
    files.open("DATASORT.ASC", OpenMode::Random, kPupilRecordLength);
    define_pupil_fields(files);
    for (auto [field, text] : std::initializer_list<std::pair<size_t, const char*>>{
             {0, "*"}, {1, "JANSEN"}, {2, " 10"}, {3, " .25"}, {4, " 1.5"}, {5, " 0"}})
        files.put_field(field, text);
    // Record numbers start at 1, so record n lies at (n - 1) times the record length. Fields put
    // before this call are only in the record buffer; this is what writes them to the file.
    files.put_record(4);
    files.close_all();
    std::string bytes = folder.read("datasort.asc");
    // The pupil index's layout against a record as the courseware writes it.
    const std::string record = std::string("*") + "JANSEN         " + " 10" + " .25  " + " 1.5  " + " 0";
    // The six fields are 1, 15, 3, 6, 6 and 2 characters wide, 33 together. The size check shows
    // that the file grew by exactly one record, without padding or line end.
    EXPECT_EQ(bytes.size(), 3 * kPupilRecordLength + record.size());
    EXPECT_EQ(bytes.substr(3 * kPupilRecordLength), record);
}

TEST_F(FileServiceTest, AFieldCutsALongTextAndPadsAShortOne) {
    files.open("datasort.asc", OpenMode::Random, kPupilRecordLength);
    define_pupil_fields(files);
    // Field 1 is 15 wide: the long name loses its last four characters, and `BOS` is filled up
    // with 12 blanks, which also wipe out the longer name put there before.
    files.put_field(1, "VANDERHEIJDENBOS123");
    EXPECT_EQ(files.field(1), "VANDERHEIJDENBO");
    files.put_field(1, "BOS");
    EXPECT_EQ(files.field(1), "BOS" + std::string(12, ' '));
    // The widths add up to one more than the record length the file was opened with, which is
    // refused.
    EXPECT_EQ(error_code_of([&] { files.define_fields({kPupilRecordLength - 1, 2}); }), kFieldOverflow);
    files.close_all();
}

TEST_F(FileServiceTest, RecordsPastTheEndReadAsNulBytes) {
    // Each full record is a mark and 32 equal letters, so a wrong offset would bring a neighbour's
    // letter into the field.
    std::string four_records;
    for (char c : std::string("ABCD")) four_records += std::string(1, '*') + std::string(32, c);
    folder.write("datasort.asc", four_records + "*EEE");  // and a short fifth record
    files.open("datasort.asc", OpenMode::Random, kPupilRecordLength);
    files.define_fields({1, 32});
    files.get_record(4);
    EXPECT_EQ(files.field(1), std::string(32, 'D'));
    // The fifth record has only four bytes: the mark, then `EEE`. The other 29 characters of the
    // field must be NUL and not the `D`s left from record 4.
    files.get_record(5);
    EXPECT_EQ(files.field(1), "EEE" + std::string(29, '\0'));
    // A record wholly past the end is no error. It reads as NUL bytes, so its first byte is not
    // the `*` mark; only a number below 1 is refused here.
    files.get_record(6);
    EXPECT_EQ(files.field(0), std::string(1, '\0'));
    EXPECT_EQ(error_code_of([&] { files.get_record(0); }), kBadRecordNumber);
    files.close_all();
}

TEST_F(FileServiceTest, RandomAccessCreatesAMissingFileEmpty) {
    files.open("datasort.asc", OpenMode::Random, kPupilRecordLength);
    define_pupil_fields(files);
    EXPECT_EQ(names(), std::vector<std::string>{"datasort.asc"});
    EXPECT_EQ(folder.read("datasort.asc"), "");
    files.get_record(1);
    EXPECT_EQ(files.field(0), std::string(1, '\0'));
    files.close_all();
}

TEST_F(FileServiceTest, DeletesByNameAndByPatternInAnyCase) {
    // `GEG` has no dot and so does not match `*.GEG`; it guards against a match on the ending
    // letters alone.
    for (const char* name : {"JANSEN.geg", "BOS.GEG", "MEETGEGE.VES", "datasort.asc", "GEG"}) folder.write(name, "x");
    files.delete_files("*.GEG");
    EXPECT_EQ(names(), (std::vector<std::string>{"GEG", "MEETGEGE.VES", "datasort.asc"}));
    // A pattern that matches nothing is an error just like a missing name, so a caller that
    // deletes what may be absent must expect kFileNotFound.
    EXPECT_EQ(error_code_of([&] { files.delete_files("*.GEG"); }), kFileNotFound);
    files.delete_files("DATASORT.ASC");
    EXPECT_EQ(error_code_of([&] { files.delete_files("DATASORT.ASC"); }), kFileNotFound);
    EXPECT_EQ(names(), (std::vector<std::string>{"GEG", "MEETGEGE.VES"}));
}

TEST_F(FileServiceTest, AChannelMustBeOpenAndInTheRightMode) {
    // With nothing open, kBadFileNumber is reported whatever the operation; kBadFileMode appears
    // only once a file is open in a mode that does not allow it.
    EXPECT_EQ(error_code_of([&] { files.read_number(); }), kBadFileNumber);
    EXPECT_EQ(error_code_of([&] { files.write("x"); }), kBadFileNumber);
    EXPECT_EQ(error_code_of([&] { files.put_record(1); }), kBadFileNumber);
    write_reference_values("MEETGEGE.VES", {1});
    files.open("MEETGEGE.VES", OpenMode::Input);
    EXPECT_EQ(error_code_of([&] { files.write("x"); }), kBadFileMode);
    EXPECT_EQ(error_code_of([&] { files.get_record(1); }), kBadFileMode);
    files.close_all();
    EXPECT_EQ(error_code_of([&] { files.read_number(); }), kBadFileNumber);
    files.close_all();  // nothing open: no error
}

TEST_F(FileServiceTest, AMissingFileIsNotFound) {
    EXPECT_EQ(error_code_of([&] { files.open("meetgege.ves", OpenMode::Input); }), kFileNotFound);
    EXPECT_EQ(error_code_of([&] { files.read_all("VELMORLO.BIN"); }), kFileNotFound);
    EXPECT_EQ(error_code_of([&] { files.read_number(); }), kBadFileNumber);  // the failed open left it closed
    // Even `Output`, which would create a missing file, reports kFileNotFound when the folder
    // itself is missing.
    FileService elsewhere{gate, folder / "no-such-folder"};
    EXPECT_EQ(error_code_of([&] { elsewhere.open("X.GEG", OpenMode::Output); }), kFileNotFound);
}

TEST_F(FileServiceTest, NamesWithAFolderInThemAreRefused) {
    // A path is refused as a bad name, both when creating and when deleting, so a name cannot lead
    // out of the service's folder.
    EXPECT_EQ(error_code_of([&] { files.open("../X.GEG", OpenMode::Output); }), kBadFileName);
    EXPECT_EQ(error_code_of([&] { files.delete_files("/etc/passwd"); }), kBadFileName);
}

TEST_F(FileServiceTest, EveryOperationPassesTheGate) {
    std::vector<DeviceOperation> seen;
    // The installed function sees each operation before it takes effect, and an exception thrown
    // there becomes the operation's own error. The list is also an order check: one entry for each
    // call, including the one that fails, and the close afterwards still goes through.
    gate.install([&](DeviceOperation op) {
        seen.push_back(op);
        if (op == DeviceOperation::PutRecord) throw BasicError(kDiskMediaError);
    });
    files.open("datasort.asc", OpenMode::Random, kPupilRecordLength);
    files.define_fields({1, 32});
    files.put_field(0, "*");
    EXPECT_EQ(error_code_of([&] { files.put_record(1); }), kDiskMediaError);
    files.close_all();
    EXPECT_EQ(seen, (std::vector<DeviceOperation>{DeviceOperation::Open, DeviceOperation::DefineFields,
                                                  DeviceOperation::PutField, DeviceOperation::PutRecord,
                                                  DeviceOperation::Close}));
    EXPECT_EQ(folder.read("datasort.asc"), "");  // the failed operation wrote nothing
}

TEST_F(FileServiceTest, AFullDiskClosesTheChannel) {
    gate.install([](DeviceOperation op) {
        if (op == DeviceOperation::WriteItem) throw BasicError(kDiskFull);
    });
    files.open("JANSEN.geg", OpenMode::Output);
    EXPECT_EQ(error_code_of([&] { files.write("JANSEN"); }), kDiskFull);
    // The function is taken out so that the next error can only come from the service: the full
    // disk has already closed the channel, hence kBadFileNumber.
    gate.install(nullptr);
    EXPECT_EQ(error_code_of([&] { files.write("JANSEN"); }), kBadFileNumber);
}

// Two PCs that both found the name free: the first to close keeps it.
TEST_F(FileServiceTest, ANewFileWhoseNameWasTakenMeanwhileLeavesTheOtherFile) {
    // `open_new` finds the name free at this point, but the name is claimed only at the close. The
    // other file is written in between, so `close_all` must notice it, report kFileAlreadyExists
    // and remove its own temporary file.
    files.open_new("KLASGENO.geg");
    files.write("KLASGENOOTB");
    EXPECT_FALSE(std::filesystem::exists(folder / "KLASGENO.geg")) << "the file shows only when it is complete";
    folder.write("KLASGENO.geg", "KLASGENOOTA\r\n");
    EXPECT_EQ(error_code_of([&] { files.close_all(); }), kFileAlreadyExists);
    EXPECT_EQ(folder.read("KLASGENO.geg"), "KLASGENOOTA\r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"KLASGENO.geg"}) << "no temporary file left";
}

TEST_F(FileServiceTest, AFileLeftUnclosedLeavesTheOldOneAndNoTrace) {
    folder.write("MEETGEGE.VES", " 12.50\r\n");
    files.open("meetgege.ves", OpenMode::Output);
    files.write("100.00");
    // `abandon` is the counterpart of `close_all`: it ends the writing without putting the new
    // contents in place, so the old file stays and the temporary one goes.
    files.abandon();
    EXPECT_EQ(folder.read("MEETGEGE.VES"), " 12.50\r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"MEETGEGE.VES"});
}

}  // namespace
}  // namespace vm
