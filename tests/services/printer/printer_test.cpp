/*
 * Prints jobs through Printer into a scratch spool folder or a shell command and compares the
 * delivered bytes exactly. Text goes to the spool file as it is printed, so disk errors come out
 * of the print call; a command is run at the end of the job, so its errors come out of end_job.
 * Failures are brought about with real means, such as a read-only mount, a small disk, a file size
 * limit or a failing command, and once through the gate. After several of them the same call is
 * repeated on the same printer, and the output must hold the text once.
 */
#include "services/printer/printer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "support/error_code.h"
#include "support/pdf_printout.h"
#include "support/private_mounts.h"
#include "support/scratch_folder.h"

namespace vm {
namespace {

using test::error_code_of;

// Leaves the format at the setting's default; the .prn file holds the raw text, with any PDF as a
// separate file beside it.
PrinterSetting spool(const std::filesystem::path& folder) { return {PrinterSetting::Kind::Spool, folder.string()}; }
// A command given the printed text (the PDF is tested with the PDFs).
PrinterSetting command(const std::string& line) {
    return {PrinterSetting::Kind::Command, line, PrinterSetting::Format::Text};
}

// The spool folder is not created here: several tests depend on its absence, and others make it
// themselves to fill it or mount over it. The path is built from folder, which has to be declared
// first.
class PrinterTest : public testing::Test {
protected:
    // The spool folder's files but the PDFs made beside the jobs.
    std::vector<std::string> jobs() const {
        // A missing folder gives an empty list, not an exception. Directory order is unspecified,
        // hence the sort before comparing. Files that are no jobs, such as notes.txt, are listed
        // too.
        std::vector<std::string> names;
        if (std::filesystem::exists(spool_folder))
            for (const auto& entry : std::filesystem::directory_iterator(spool_folder))
                if (entry.path().extension() != ".pdf") names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string job(const std::string& name) const { return folder.read("printer/" + name); }

    test::ScratchFolder folder;
    std::filesystem::path spool_folder = folder / "printer";
    OperationGate gate;
};

TEST_F(PrinterTest, PrintsLikeTheScreenWithCarriageReturnLineFeed) {
    Printer printer{gate, spool(spool_folder)};
    printer.print("     Totaal", End::Stay);
    printer.print_number(5, End::Stay);
    printer.print("fouten gemaakt.");
    printer.print("     Cijfer: ", End::Stay);
    printer.print_number(7.5f, End::Line);
    printer.print("     Gemiddelde afwijking : ", End::Stay);
    printer.print_picture("##.### ", 0.1233333f, End::Stay);
    printer.print("mm.");
    printer.new_line();
    printer.print(kFormFeed);
    printer.end_job();
    EXPECT_EQ(job("job-000001.prn"),
              "     Totaal 5 fouten gemaakt.\r\n"
              "     Cijfer:  7.5 \r\n"
              "     Gemiddelde afwijking :  0.123 mm.\r\n"
              "\r\n"
              "\f\r\n");
}

// Only the printer's own line ends and a form feed printed on its own reach
// the paper as control codes; inside a text each is a "?", the title of the
// job's PDF included, so a name cannot forge a line, a page or a printer mode.
TEST_F(PrinterTest, AControlCharacterInATextIsPrintedAsAQuestionMarkAndOnlyAFormFeedOfItsOwnEndsAPage) {
    // The literal is split after \x1B because the E would otherwise be read as another hex digit.
    // The length 13 is needed because the name holds a zero byte, where a plain C string would
    // end.
    const std::string name("B\x1B" "E\aL\0C\r\nR\fF\x7F", 13);
    Printer printer{gate, spool(spool_folder)};
    printer.label_job(PrintoutKind::Results, name);
    printer.print("     Naam leerling: " + name);
    printer.print(std::string(70, '-'), End::Stay);
    printer.print(name);  // counted as printed: 13 columns do not fit in the 10 left
    printer.print(kFormFeed);
    printer.end_job();
    EXPECT_EQ(job("job-000001.prn"), "     Naam leerling: B?E?L?C??R?F?\r\n" + std::string(70, '-') +
                                         "\r\nB?E?L?C??R?F?\r\n\f\r\n");
    std::vector<std::string> pdfs;
    for (const auto& entry : std::filesystem::directory_iterator(spool_folder))
        if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path().filename().string());
    ASSERT_EQ(pdfs.size(), 1u);
    // In the file name a control character becomes an underscore, where the printed text has a
    // question mark.
    EXPECT_NE(pdfs[0].find("_resultaten_B_E_L_C__R_F_.pdf"), std::string::npos) << pdfs[0];
    // Bytes from 0x80 up must pass unchanged, as they are code page 437 characters. The length is
    // given to keep the count of 6 explicit.
    EXPECT_EQ(without_control_characters(std::string("\x1F \x20~\x80\xFF", 6)), "? \x20~\x80\xFF");
}

// The line is 80 columns wide. After the row of 77 the next item does not fit in the 3 left and
// moves down whole; 78 and 2 fill the line exactly, and the break comes only with the "d".
TEST_F(PrinterTest, AnItemThatDoesNotFitStartsTheNextLine) {
    Printer printer{gate, spool(spool_folder)};
    std::string row = "     *  maat  1    12.50 mm. * maat 11 #   8.00 mm. * maat 21    40.25 mm. * ";
    std::string column_line = "     *                       *                      *                      *";
    ASSERT_EQ(row.size(), 77u);
    printer.print(row, End::Stay);
    printer.print(column_line);
    printer.print(std::string(78, 'a'), End::Stay);
    printer.print("bc", End::Stay);  // exactly fills the line
    printer.print("d");              // and a full line ends before the next character
    // An item longer than a whole line cannot be moved down to fit, so it is split: 80 characters,
    // then the remaining one.
    printer.print(std::string(81, 'e'));
    printer.end_job();
    EXPECT_EQ(job("job-000001.prn"), row + "\r\n" + column_line + "\r\n" + std::string(78, 'a') + "bc\r\nd\r\n" +
                                         std::string(80, 'e') + "\r\ne\r\n");
}

// Numbering goes on from the highest job in the folder, so 9 is followed by 10 and 11 although 1
// to 8 are free. Files with other names do not count, and ending an empty job uses up no number.
TEST_F(PrinterTest, EachJobIsOneFileNamedInPrintingOrder) {
    std::filesystem::create_directory(spool_folder);
    folder.write("printer/job-000009.prn", "earlier");
    folder.write("printer/notes.txt", "not a job");
    Printer printer{gate, spool(spool_folder)};
    printer.end_job();  // nothing printed: no job
    printer.print("Leerlinggegevens :");
    printer.end_job();
    printer.print("     Naam leerling: BOS");
    printer.print(kFormFeed);
    printer.end_job();
    EXPECT_EQ(jobs(), (std::vector<std::string>{"job-000009.prn", "job-000010.prn", "job-000011.prn", "notes.txt"}));
    EXPECT_EQ(job("job-000010.prn"), "Leerlinggegevens :\r\n");
    EXPECT_EQ(job("job-000011.prn"), "     Naam leerling: BOS\r\n\f\r\n");
}

// The abandoned text is kept without an added line end. The column starts again at zero with the
// next job, which gets a file and number of its own.
TEST_F(PrinterTest, AnAbandonedPrintoutGoesOutAsItStandsAndTheNextStartsAfresh) {
    Printer printer{gate, spool(spool_folder)};
    printer.print("     Maten 1 tot en met 30", End::Stay);  // given up in the middle of a line
    printer.abandon_job();
    printer.print("Leerlinggegevens :");
    printer.end_job();
    EXPECT_EQ(jobs(), (std::vector<std::string>{"job-000001.prn", "job-000002.prn"}));
    EXPECT_EQ(job("job-000001.prn"), "     Maten 1 tot en met 30");
    EXPECT_EQ(job("job-000002.prn"), "Leerlinggegevens :\r\n");
}

// A printout the user gave up leaves nothing: neither its text so far nor,
// at the next end of a job, a PDF of it.
TEST_F(PrinterTest, ADiscardedPrintoutLeavesNothingAndTheNextStartsAfresh) {
    Printer printer{gate, spool(spool_folder)};
    printer.print("     Maten 1 tot en met 30", End::Stay);
    printer.discard_job();
    // Looks at the folder before anything else is printed, so the removal is seen to happen at the
    // discard itself. The number comes free again: the next job is also job-000001.
    EXPECT_EQ(jobs(), std::vector<std::string>{});
    printer.print("Leerlinggegevens :");
    printer.end_job();
    EXPECT_EQ(jobs(), std::vector<std::string>{"job-000001.prn"});
    EXPECT_EQ(job("job-000001.prn"), "Leerlinggegevens :\r\n");
    EXPECT_EQ(test::pdf_files(spool_folder).size(), 1u);
}

// The inner blocks end each printer's life before the folder is looked at, since the destructor is
// what ends an unfinished job.
TEST_F(PrinterTest, TheSpoolFolderIsMadeOnlyWhenSomethingIsPrinted) {
    {
        Printer printer{gate, spool(spool_folder)};
        printer.end_job();
    }
    EXPECT_FALSE(std::filesystem::exists(spool_folder));
    {
        Printer printer{gate, spool(spool_folder)};
        printer.print("x");  // a job left unfinished is ended with the printer
    }
    EXPECT_EQ(job("job-000001.prn"), "x\r\n");
}

TEST_F(PrinterTest, ASpoolFolderThatCannotBeMadeDoesNotAnswer) {
    // A plain file takes the folder's name, so the directory cannot be created. The error comes at
    // the first print, not when the printer is constructed.
    folder.write("printer", "a file where the folder should be");
    Printer printer{gate, spool(spool_folder)};
    EXPECT_EQ(error_code_of([&] { printer.print("x"); }), kDeviceTimeout);
}

TEST_F(PrinterTest, AReadOnlySpoolFolderDoesNotAnswerUntilItIsWritable) {
    std::filesystem::create_directory(spool_folder);
    // Declared before the printer, so the mounts outlive it and are still in place when its
    // destructor runs.
    test::PrivateMounts mounts;
    if (!mounts.available()) GTEST_SKIP() << mounts.reason();
    mounts.make_read_only(spool_folder);
    Printer printer{gate, spool(spool_folder)};
    EXPECT_EQ(error_code_of([&] { printer.print("Leerlinggegevens :"); }), kDeviceTimeout);
    mounts.unmount_last();
    // The refused print must have kept nothing. Had it held on to its text, the job would now
    // contain the line twice.
    printer.print("Leerlinggegevens :");  // the step repeated, as the error recovery does
    printer.end_job();
    EXPECT_EQ(job("job-000001.prn"), "Leerlinggegevens :\r\n");
}

TEST_F(PrinterTest, AFullDiskIsOutOfPaper) {
    std::filesystem::create_directory(spool_folder);
    test::PrivateMounts mounts;
    if (!mounts.available()) GTEST_SKIP() << mounts.reason();
    mounts.mount_small_disk(spool_folder, 4096);
    Printer printer{gate, spool(spool_folder)};
    EXPECT_EQ(error_code_of([&] {
                  // 100 lines of 80 characters are at least 8000 bytes, well above the 4096 of the
                  // mount, so the loop is certain to hit the end of the space. Which line fails
                  // does not matter.
                  for (int line = 0; line < 100; ++line) printer.print(std::string(80, '*'));
              }),
              kOutOfPaper);
}

TEST_F(PrinterTest, AFailedWriteIsADeviceFaultAndItsRepeatAddsNothingTwice) {
    // A file size limit makes the write stop part-way (EFBIG), as a failing device would.
    Printer printer{gate, spool(spool_folder)};
    printer.print(std::string(70, 'a'));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with EFBIG instead, and the printer gets to see an error.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The first line took 72 bytes, 70 and the line end, so 28 of the 60 b's still fit before the
    // write fails. Lowering the soft limit alone allows it to be raised again without privileges.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int code = error_code_of([&] { printer.print(std::string(60, 'b')); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler are restored before the first check, because they hold for the whole
    // process and would also hit any file the test program itself writes.
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(code, kDeviceFault);
    printer.print(std::string(60, 'b'));
    printer.end_job();
    // The 28 b's that may have reached the file must not remain in front of the repeated 60.
    EXPECT_EQ(job("job-000001.prn"), std::string(70, 'a') + "\r\n" + std::string(60, 'b') + "\r\n");
}

TEST_F(PrinterTest, AnInjectedFaultLeavesTheJobAsItWas) {
    int prints = 0;
    // The hook sees each print as a Print operation, pictures included, and throws at the second
    // one. The repeat is the third and goes through.
    gate.install([&](DeviceOperation op) {
        if (op == DeviceOperation::Print && ++prints == 2) throw BasicError(kOutOfPaper);
    });
    Printer printer{gate, spool(spool_folder)};
    printer.print("maat", End::Stay);
    EXPECT_EQ(error_code_of([&] { printer.print_picture(" ## ", 1, End::Stay); }), kOutOfPaper);
    printer.print_picture(" ## ", 1, End::Line);
    printer.end_job();
    // The picture " ## " gives "  1 " once. A trace of the failed attempt would show as a second
    // one after "maat".
    EXPECT_EQ(job("job-000001.prn"), "maat  1 \r\n");
}

TEST_F(PrinterTest, ACommandGetsEachCompleteJobOnItsStandardInput) {
    std::string out = (folder / "received").string();
    // Both parts append, and "end" marks where a run of the command stopped. Three calls of
    // end_job must leave two marks, since the last has nothing to deliver.
    Printer printer{gate, command("cat >> '" + out + "'; echo end >> '" + out + "'")};
    printer.print("Leerlinggegevens :");
    printer.print("Naam : BOS", End::Stay);
    EXPECT_FALSE(std::filesystem::exists(out));  // nothing before the job is complete
    printer.end_job();
    printer.print(kFormFeed);
    printer.end_job();
    printer.end_job();
    // "BOSend" shows that no line end is added to a job that stops in the middle of a line. The
    // second job is a form feed alone and is passed on whole.
    EXPECT_EQ(folder.read("received"), "Leerlinggegevens :\r\nNaam : BOSend\n\f\r\nend\n");
}

// A queue ejects a job's last sheet by itself: the closing form feed would
// be a second, blank sheet. The spool folder keeps the printed bytes.
TEST_F(PrinterTest, ACommandGetsTheTextWithoutItsClosingFormFeedWhileTheSpoolKeepsEveryByte) {
    std::string out = (folder / "received").string();
    // The same three calls go to both destinations, so the difference in the results comes from
    // the destination alone. The command loses the form feed together with the line end after it.
    for (const PrinterSetting& setting : {spool(spool_folder), command("cat > '" + out + "'")}) {
        Printer printer{gate, setting};
        printer.print("     Klas : _____");
        printer.print(kFormFeed);
        printer.end_job();
    }
    EXPECT_EQ(job("job-000001.prn"), "     Klas : _____\r\n\f\r\n");
    EXPECT_EQ(folder.read("received"), "     Klas : _____\r\n");
}

TEST_F(PrinterTest, ACommandThatCannotStartDoesNotAnswerAndOneThatFailsIsAFault) {
    struct Case {
        const char* command;
        int code;
    };
    // The shell starts in all three cases. A program it cannot find counts as a printer that does
    // not answer; a non-zero exit is a fault, and so is death by a signal, which the shell brings
    // on itself through its own process number $$.
    for (Case c : {Case{"/no/such/lp -d klas", kDeviceTimeout}, Case{"exit 1", kDeviceFault},
                   Case{"kill -9 $$", kDeviceFault}}) {
        Printer printer{gate, command(c.command)};
        printer.print("x");
        EXPECT_EQ(error_code_of([&] { printer.end_job(); }), c.code) << c.command;
    }
}

TEST_F(PrinterTest, ARepeatedEndAfterAFailedCommandDeliversTheJobOnce) {
    std::string flag = (folder / "tried").string(), out = (folder / "received").string();
    // The first run finds no flag, leaves one and fails without reading its input; the second
    // finds it and takes the job. The printer must therefore keep the text after a failed end.
    // Appending with >> would make a second delivery visible.
    Printer printer{gate, command("if [ -e '" + flag + "' ]; then cat >> '" + out + "'; else touch '" + flag +
                                  "'; exit 1; fi")};
    printer.print("     Cijfer:  10 ");
    EXPECT_EQ(error_code_of([&] { printer.end_job(); }), kDeviceFault);
    printer.end_job();
    EXPECT_EQ(folder.read("received"), "     Cijfer:  10 \r\n");
}

}  // namespace
}  // namespace vm
