// Every printer job as a PDF besides its text: its pages, its text as a
// PDF viewer reads it, and its name.
#include <gtest/gtest.h>

#include <regex>

#include "services/screen/cp437.h"
#include "services/printer/printer.h"
#include "services/printer/spool_backend.h"
#include "support/pdf_printout.h"
#include "support/scratch_folder.h"

namespace vm {
namespace {

using test::job_pages;
using test::pdf_files;
using test::read_pdf_printout;

// The spool path lies inside the scratch folder but is not created here, so a test that writes
// into it beforehand has to make it first. The path is built from folder, which must therefore
// stay declared above it.
class PrinterPdf : public testing::Test {
protected:
    void print(Printer& printer, const std::vector<std::string>& lines) {
        for (const std::string& line : lines) printer.print(line);
    }

    test::ScratchFolder folder;
    std::filesystem::path spool = folder / "printer";
    OperationGate gate;
};

TEST_F(PrinterPdf, EveryJobAlsoBecomesAnA4PdfOfItsPagesWithTheSameText) {
    Printer printer{gate, {PrinterSetting::Kind::Spool, spool.string()}};
    printer.label_job(PrintoutKind::Results, "JANSEN");
    // A form feed passed as a line of its own ends a page. The second one closes the job, and the
    // PDF must still have two pages, not a blank third.
    print(printer, {"     Maten 1 tot en met 30 van het gemeten werkstuk.", "", "     " + std::string(71, '*'),
                    "     *  maat  1    12.50 mm. * maat 11 #   8.00 mm. * maat 21    40.25 mm. * ",
                    "     Naam leerling: JANSEN", std::string(kFormFeed), "     Tweede blad.", std::string(kFormFeed)});
    printer.end_job();
    std::vector<std::filesystem::path> pdfs = pdf_files(spool);
    ASSERT_EQ(pdfs.size(), 1u);
    // This printer runs on the real clock, so the date and time can only be matched by their
    // shape; the label and the name are matched literally.
    EXPECT_TRUE(std::regex_match(pdfs[0].filename().string(),
                                 std::regex(R"(\d{4}-\d\d-\d\d_\d\d-\d\d_resultaten_JANSEN\.pdf)")))
        << pdfs[0];
    std::string job = folder.read("printer/job-000001.prn");
    test::PdfPrintout pdf = read_pdf_printout(pdfs[0]);
    EXPECT_EQ(pdf.pages, 2);
    EXPECT_EQ(pdf.page_size, "595.276 x 841.89 pts (A4)");
    // The expected pages are split out of the spooled job, which ties the PDF to the bytes in the
    // spool folder. The two checks below name the second page outright, so the comparison cannot
    // pass on two equally empty results.
    EXPECT_EQ(pdf.text, job_pages(job));
    ASSERT_EQ(pdf.text.size(), 2u);
    EXPECT_EQ(pdf.text[1], (test::PageLines{"     Tweede blad."}));
}

TEST_F(PrinterPdf, TheCodePage437CharactersOfNamesAndTextsReadAsThemselves) {
    Printer printer{gate, {PrinterSetting::Kind::Spool, spool.string()}};
    // Pupil names may hold [ ] ^ _ `; accented letters, Greek and signs of the code page beside them.
    const std::vector<std::string> lines = {"Naam : DE_[WIT]^`", "Caf\x82 \x89\x81\x94\x84 \xE1\xE6\xF1\xF8\xFD",
                                            "\xE0\xE3\xE4\xE5\xF2\xF3\xF7\xFB\xEC"};
    print(printer, lines);
    printer.end_job();
    std::vector<std::filesystem::path> pdfs = pdf_files(spool);
    ASSERT_EQ(pdfs.size(), 1u);
    test::PageLines expected;
    // The printer takes code page 437 bytes while the PDF is read back as UTF-8, so the
    // expectation is converted: \x82 has to come back as é.
    for (const std::string& line : lines) expected.push_back(cp437_to_utf8(line));
    EXPECT_EQ(read_pdf_printout(pdfs[0]).text, std::vector<test::PageLines>{expected});
}

// The box-drawing, block and shade characters are the embedded font's own
// glyphs: a viewer reads them back as the spool text has them.
TEST_F(PrinterPdf, EveryFontIsEmbeddedAndTheBoxAndBlockCharactersReadAsTheSpoolText) {
    Printer printer{gate, {PrinterSetting::Kind::Spool, spool.string()}};
    std::string boxes, blocks = "\xB0\xB1\xB2 \xDB\xDC\xDD\xDE\xDF \xFE";
    // An int counter runs through the 40 codes 0xB3 to 0xDA; a signed char could not hold these
    // values. The codes 0xDB to 0xDF follow in blocks.
    for (int code = 0xB3; code <= 0xDA; ++code) boxes += static_cast<char>(code);
    const std::vector<std::string> lines = {"\xC9\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xBB", "\xBA Naam\xBA \xB3 \xBA",
                                            "\xC8\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xBC", boxes, blocks};
    print(printer, lines);
    printer.end_job();
    std::vector<std::filesystem::path> pdfs = pdf_files(spool);
    ASSERT_EQ(pdfs.size(), 1u);
    std::vector<test::PageLines> spooled = job_pages(folder.read("printer/job-000001.prn"));
    for (test::PageLines& page : spooled)
        for (std::string& line : page) line = cp437_to_utf8(line);
    EXPECT_EQ(read_pdf_printout(pdfs[0]).text, spooled);
    // Pins one converted line literally. Both sides of the comparison above come from code under
    // test or its helpers, and this shows that \xC9\xCD really stands for ╔═.
    EXPECT_EQ(spooled.at(0).at(0), "╔═══╦═══╗");
    test::PdfFonts fonts = test::pdf_fonts(pdfs[0]);
    EXPECT_EQ(fonts.all.size(), 1u);
    EXPECT_EQ(fonts.not_embedded, std::vector<std::string>{});
    // Stops the test before fonts.all[0] is read from an empty list.
    ASSERT_FALSE(fonts.all.empty());
    EXPECT_NE(fonts.all[0].find("DejaVuSansMono"), std::string::npos) << fonts.all[0];
}

TEST_F(PrinterPdf, APrintoutOfTheSameMinuteNeverReplacesAnEarlierOne) {
    std::tm made{};
    // tm_year counts from 1900 and tm_mon from 0, so 11 is December. With tm_isdst at -1 mktime
    // works out summer time itself, and the local time stays 10:15 in whatever zone the test runs.
    made.tm_year = 2026 - 1900, made.tm_mon = 11, made.tm_mday = 23, made.tm_hour = 10, made.tm_min = 15;
    made.tm_isdst = -1;
    std::time_t at = std::mktime(&made);
    std::filesystem::create_directory(spool);
    // Takes the plain name before the first job, so the two jobs have to move on to -2 and -3.
    folder.write("printer/2026-12-23_10-15_resultaten_JANSEN.pdf", "earlier");
    for (int job = 1; job <= 2; ++job) {
        // A new backend for each job keeps no count from the one before; the free name has to be
        // found from the files already in the folder. The fixed clock puts both jobs in the same
        // minute.
        SpoolBackend backend(spool, [at] { return at; });
        std::string bytes = "     Naam leerling: JANSEN\r\n";
        backend.send(bytes);
        backend.finish({bytes, {PrintoutKind::Results, "JANSEN"}});
    }
    EXPECT_EQ(folder.read("printer/2026-12-23_10-15_resultaten_JANSEN.pdf"), "earlier");
    for (const char* name : {"2026-12-23_10-15_resultaten_JANSEN-2.pdf", "2026-12-23_10-15_resultaten_JANSEN-3.pdf"})
        EXPECT_EQ(read_pdf_printout(spool / name).text, std::vector<test::PageLines>{{"     Naam leerling: JANSEN"}})
            << name;
}

// Both rounds write to the same file. The shell's > empties it at the start of each command, so a
// round reads back its own job alone.
TEST_F(PrinterPdf, ACommandIsGivenThePdfUnlessTheTextIsAskedFor) {
    std::string received = (folder / "received").string();
    for (auto format : {PrinterSetting::Format::Pdf, PrinterSetting::Format::Text}) {
        Printer printer{gate, {PrinterSetting::Kind::Command, "cat > '" + received + "'", format}};
        print(printer,
              {"Leerlinggegevens :", "", "Naam : BOS             gem. fout :  0     maxfout :  0     cijfer :  10"});
        printer.end_job();
        std::string job =
            "Leerlinggegevens :\r\n\r\nNaam : BOS             gem. fout :  0     maxfout :  0     cijfer :  10\r\n";
        if (format == PrinterSetting::Format::Text) {
            EXPECT_EQ(folder.read("received"), job);
        } else {
            // rfind with position 0 looks at the start of the text only: it gives 0 when the file
            // begins with the PDF signature and npos otherwise.
            EXPECT_EQ(folder.read("received").rfind("%PDF-", 0), 0u);
            EXPECT_EQ(read_pdf_printout(received).text, job_pages(job));
        }
    }
    EXPECT_FALSE(std::filesystem::exists(spool)) << "a command spools nothing";
}

}  // namespace
}  // namespace vm
