// The class overview of a class folder that lesson 3 filled, through the
// headless runner: six pupils, two of them twice, two alike in their first
// eight letters, and a reference value that the teacher typed 0.40 mm too
// large, so that the whole class agrees on another value.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "overview/class_overview_fixture.h"
#include "results/class_folder.h"
#include "support/pdf_printout.h"
#include "support/pdf_words.h"
#include "support/xlsx_workbook.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

// Serves both as the index into `Values` and as the measure number in the output, since measures
// are counted from 1.
constexpr int kPlanted = 7;  // the workpiece's 17.00, typed as 17.40

// One run of the lesson by one pupil. Only measures 2 and 7 differ between lessons; the name is
// typed in small letters and comes back in capitals.
struct Lesson {
    const char* typed_name;
    float measure_2;  // reference 20.00
    float measure_7;  // truly 17.00
};

// In the order they are done; JANSEN's and BAKKER's first lessons are theirs
// no longer once they do the lesson again.
const Lesson kLessons[] = {
    {"jansen", 20.50f, 17.40f},     {"bakker", 20.00f, 17.40f},     {"jansen", 20.00f, 17.00f},
    {"vanderberg", 20.20f, 17.05f}, {"vanderbeek", 19.80f, 16.95f}, {"bakker", 20.20f, 17.00f},
    {"visser", 20.20f, 17.05f},     {"smit", 20.00f, 17.05f},
};

// What the teacher's file holds: right everywhere except at the planted measure, where 17.00 has
// become 17.40.
Values reference_of_the_file() {
    Values reference = KnownLesson().reference;
    reference[kPlanted] += 0.40f;
    return reference;
}

// Starts from the true reference values, not from those in the file. Every measure but 2 and 7
// therefore has a deviation of zero, which keeps the expected figures small enough to work out by
// hand.
Values typed_values(const Lesson& lesson) {
    Values measured = KnownLesson().reference;
    measured[2] = lesson.measure_2;
    measured[kPlanted] = lesson.measure_7;
    return measured;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    // getline gives no empty part after a final separator, so it is added here: "a;b;" has three
    // fields. Without it a row whose last column is empty would come out one field short.
    if (!text.empty() && text.back() == separator) parts.emplace_back();
    return parts;
}

// A CSV file's rows, each split into its fields; the byte-order mark and
// every row's CR LF are checked on the way.
std::vector<std::vector<std::string>> csv_rows(const std::string& csv) {
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    std::vector<std::vector<std::string>> rows;
    // Starts behind the three bytes of the byte-order mark.
    size_t at = 3;
    while (at < csv.size()) {
        size_t end = csv.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "a row without CR LF at the end";
        // The expectation above does not stop the function. Going on would let `end + 2` wrap
        // round to 1 and read the file again from near its start.
        if (end == std::string::npos) break;
        std::string row = csv.substr(at, end - at);
        EXPECT_EQ(row.find('\n'), std::string::npos);
        // Quotes are not understood here, so this serves only for rows without a semicolon inside
        // a field, as with the names of these lessons.
        rows.push_back(split(row, ';'));
        at = end + 2;
    }
    return rows;
}

// "###.##" as the results file holds it, in the CSV's decimal comma.
std::string as_csv(std::string line) {
    // The line " 17.05" with its trailing CR becomes "17,05". A line of nothing but spaces becomes
    // empty, hence the test before back() below.
    line.erase(0, line.find_first_not_of(' '));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::replace(line.begin(), line.end(), '.', ',');
    return line;
}

class ClassOverview : public ClassOverviewFixture<ClassOverview> {
public:
    static std::string fill(Runner& runner) {
        runner.write_file("MEETGEGE.VES", reference_values_file(reference_of_the_file()));
        for (const Lesson& lesson : kLessons) {
            RunResult r = runner.run(lesson_keys(lesson.typed_name, typed_values(lesson)) + kCloseTheLessonAndStop);
            if (r.status != 0) return std::string(lesson.typed_name) + "'s lesson ended with status " + std::to_string(r.status) +
                                      ":\n" + r.standard_error;
        }
        return "";
    }

protected:
    std::vector<std::vector<std::string>> csv(const std::string& kind) const {
        return csv_rows(read_file(written(kind)));
    }
};

// Checks the files against the report in one direction and by kind in the other: each file found
// is named on an indented line, there are four of them, and each of the four kinds occurs exactly
// once.
TEST_F(ClassOverview, WritesItsFourFilesIntoOverzichtAndSaysSoInDutch) {
    ASSERT_EQ(overview_->status, 0) << overview_->standard_error;
    EXPECT_EQ(overview_->standard_error, "");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(overview_folder())) {
        EXPECT_NE(overview_->standard_output.find("  " + entry.path().filename().string() + "\n"), std::string::npos)
            << entry.path();
        ++files;
    }
    EXPECT_EQ(files, 4);
    for (const char* kind : {"klasoverzicht\\.pdf", "klasoverzicht\\.xlsx", "leerlingen\\.csv", "maten\\.csv"})
        EXPECT_NO_THROW(written(kind)) << kind;
    EXPECT_NE(overview_->standard_output.find("Klasoverzicht van 6 leerlingen geschreven in " +
                                              overview_folder().string() + ":\n"),
              std::string::npos)
        << overview_->standard_output;
    EXPECT_NE(overview_->standard_output.find("Referentiewaarde controleren: maat 7 is 17,40 mm, maar 6 leerlingen "
                                              "meten samen 17,025 mm."),
              std::string::npos)
        << overview_->standard_output;
}

TEST_F(ClassOverview, ThePupilRowsHoldWhatEachResultsFileHolds) {
    auto rows = csv("leerlingen\\.csv");
    ASSERT_EQ(rows.size(), 7u) << "a header and six pupils";
    std::vector<std::string> header = {"Naam",   "Bestand gewijzigd",    "Cijfer van de les", "Cijfer met de huidige maten",
                                       "Fouten", "Gemiddelde afwijking", "Grootste fout",     "Pogingen"};
    for (int i = 1; i <= 30; ++i) header.push_back("Maat " + std::to_string(i));
    header.push_back("Account");
    header.push_back("Opmerking");
    EXPECT_EQ(rows[0], header);
    // Every results file in the folder is one row, its values as the file holds them.
    std::map<std::string, std::vector<std::string>> by_name;
    for (size_t r = 1; r < rows.size(); ++r) by_name[rows[r].at(0)] = rows[r];
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(runner_->folder())) {
        std::string name = entry.path().filename().string();
        if (name.size() < 4 || (name.substr(name.size() - 4) != ".geg" && name.substr(name.size() - 4) != ".GEG"))
            continue;
        ++files;
        std::vector<std::string> lines = split(read_file(entry.path()), '\n');
        ASSERT_GE(lines.size(), 31u) << name;
        std::string pupil = lines[0].substr(0, lines[0].size() - 1);
        ASSERT_TRUE(by_name.count(pupil)) << pupil << " from " << name;
        const std::vector<std::string>& row = by_name[pupil];
        ASSERT_EQ(row.size(), 40u);
        for (int i = 1; i <= 30; ++i) EXPECT_EQ(row[7 + i], as_csv(lines[i])) << pupil << " measure " << i;
        // The account that owns the file: this test's, root.
        EXPECT_EQ(row[38].substr(0, 4), "root") << pupil;
        EXPECT_EQ(row[39], "") << pupil << ": every record agrees with its results file";
        EXPECT_TRUE(std::regex_match(row[1], std::regex(R"(\d\d-\d\d-\d{4} \d\d:\d\d)"))) << row[1];
    }
    EXPECT_EQ(files, 6);
    EXPECT_TRUE(by_name.count("VANDERBERG") && by_name.count("VANDERBEEK")) << "both in VANDERBE*.geg files";

    // Worked out by hand: measure 2 against 20.00 and measure 7 against
    // 17.40 are the only deviations; half a mark off for each wrong one.
    // The reference values are those of every lesson, so each pupil has one
    // mark: the lesson's, and none beside it.
    struct Expected {
        const char* name;
        const char* grade;
        const char* errors;
        const char* mean;     // (|m2 − 20.00| + |m7 − 17.40|) / 30
        const char* largest;
        const char* attempts;
    };
    const Expected expected[] = {
        {"BAKKER", "9", "2", "0,020", "0,40", "2"},      // 0.20 + 0.40
        {"JANSEN", "9,5", "1", "0,013", "0,40", "2"},    // 0 + 0.40, the second lesson
        {"SMIT", "9,5", "1", "0,012", "0,35", "1"},      // 0 + 0.35
        {"VANDERBEEK", "9", "2", "0,022", "0,45", "1"},  // 0.20 + 0.45
        {"VANDERBERG", "9", "2", "0,018", "0,35", "1"},  // 0.20 + 0.35
        {"VISSER", "9", "2", "0,018", "0,35", "1"},      // 0.20 + 0.35
    };
    for (size_t k = 0; k < std::size(expected); ++k) {
        const Expected& e = expected[k];
        const std::vector<std::string>& row = rows.at(k + 1);
        EXPECT_EQ(row[0], e.name) << "pupils by name";
        EXPECT_EQ(std::vector<std::string>(row.begin() + 2, row.begin() + 8),
                  (std::vector<std::string>{e.grade, "", e.errors, e.mean, e.largest, e.attempts}))
            << e.name;
    }
}

TEST_F(ClassOverview, TheMeasureRowsFlagExactlyThePlantedReferenceValue) {
    auto rows = csv("maten\\.csv");
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Maat", "Referentie", "Aantal fout", "Mediaan gemeten",
                                                 "Mediaan afwijking", "Spreiding", "Richting", "Controleren",
                                                 "Waarde van de klas"}));
    Values reference = reference_of_the_file();
    for (int i = 1; i <= 30; ++i) {
        const std::vector<std::string>& row = rows[static_cast<size_t>(i)];
        ASSERT_EQ(row.size(), 9u);
        EXPECT_EQ(row[0], std::to_string(i));
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(reference[i]));
        EXPECT_EQ(row[1], as_csv(text));
        EXPECT_EQ(row[7], i == kPlanted ? "ja" : "") << "measure " << i;
        EXPECT_EQ(row[8], i == kPlanted ? "17,025" : "") << "the class's value, as the workbook gives it";
    }
    // Worked out by hand from the six latest lessons.
    // Measure 2: 19.80 20.00 20.00 20.20 20.20 20.20; the median halfway
    // between 20.00 and 20.20; the quartiles at positions 1.25 and 3.75
    // fall on 20.00 and 20.20; four wrong, three of them too large.
    EXPECT_EQ(rows[2], (std::vector<std::string>{"2", "20,00", "4", "20,10", "0,10", "0,20", "te groot", "", ""}));
    // Measure 7: 16.95 17.00 17.00 17.05 17.05 17.05 against 17.40: all
    // six wrong and too small, within the tolerance of one another.
    EXPECT_EQ(rows[7],
              (std::vector<std::string>{"7", "17,40", "6", "17,025", "-0,375", "0,05", "te klein", "ja", "17,025"}));
    // Every other measure: everyone typed the reference value.
    EXPECT_EQ(rows[30], (std::vector<std::string>{"30", "100,00", "0", "100,00", "0,00", "0,00", "", "", ""}));
}

TEST_F(ClassOverview, TheSpreadsheetHoldsBothSheetsWithNumbersInMillimetres) {
    std::vector<XlsxSheet> sheets = read_xlsx(written("klasoverzicht\\.xlsx"));
    ASSERT_EQ(sheets.size(), 2u);
    const XlsxSheet& pupils = sheets[0];
    const XlsxSheet& measures = sheets[1];
    EXPECT_EQ(pupils.name, "Leerlingen");
    EXPECT_EQ(measures.name, "Maten");
    EXPECT_EQ(pupils.frozen_rows, 1);
    EXPECT_EQ(measures.frozen_rows, 1);
    auto csv_pupils = csv("leerlingen\\.csv");
    auto csv_measures = csv("maten\\.csv");
    for (size_t column = 0; column < csv_pupils[0].size(); ++column)
        EXPECT_EQ(pupils.at(1, static_cast<int>(column) + 1).text, csv_pupils[0][column]);
    for (size_t column = 0; column < csv_measures[0].size(); ++column)
        EXPECT_EQ(measures.at(1, static_cast<int>(column) + 1).text, csv_measures[0][column]);
    EXPECT_EQ(measures.at(1, 9).text, "Waarde van de klas");
    // Each pupil's row: the name as text, the values as numbers in mm, the wrong ones marked.
    for (int row = 2; row <= 7; ++row) {
        const std::vector<std::string>& expected = csv_pupils[static_cast<size_t>(row - 1)];
        EXPECT_EQ(pupils.at(row, 1).text, expected[0]);
        EXPECT_FALSE(pupils.at(row, 1).number);
        EXPECT_TRUE(pupils.at(row, 2).number) << "the date as a spreadsheet date";
        EXPECT_TRUE(pupils.at(row, 3).number) << "the lesson's mark";
        EXPECT_EQ(pupils.cells.at(row).count(4), 0u) << "no other mark beside it";
        for (int measure = 1; measure <= 30; ++measure) {
            const XlsxCell& cell = pupils.at(row, 8 + measure);
            ASSERT_TRUE(cell.number);
            std::string value = cell.text;
            if (value.find('.') == std::string::npos) value += ".00";
            while (value.size() - value.find('.') < 3) value += "0";
            EXPECT_EQ(as_csv(value), expected[static_cast<size_t>(7 + measure)]) << expected[0] << " " << measure;
            EXPECT_EQ(pupils.format_of(row, 8 + measure), "0.00\" mm\"");
            bool wrong = measure == kPlanted || (measure == 2 && expected[static_cast<size_t>(9)] != "20,00");
            EXPECT_EQ(pupils.filled.at(static_cast<size_t>(cell.style)), wrong) << expected[0] << " " << measure;
        }
    }
    EXPECT_EQ(measures.at(1 + kPlanted, 8).text, "ja");
    EXPECT_EQ(measures.at(1 + kPlanted, 9).text, "17.025");
    EXPECT_EQ(measures.format_of(1 + kPlanted, 9), "0.000\" mm\"");
    EXPECT_TRUE(measures.filled.at(static_cast<size_t>(measures.at(1 + kPlanted, 1).style)));
    EXPECT_FALSE(measures.filled.at(static_cast<size_t>(measures.at(1 + 2, 1).style)));
}

TEST_F(ClassOverview, ThePdfEmbedsEveryFont) {
    PdfFonts fonts = pdf_fonts(written("klasoverzicht\\.pdf"));
    EXPECT_EQ(fonts.all.size(), 2u) << "DejaVu Sans and its bold";
    EXPECT_EQ(fonts.not_embedded, std::vector<std::string>{});
}

TEST_F(ClassOverview, ThePdfHasTheSummaryTheGraphsAndTheTables) {
    std::filesystem::path pdf = written("klasoverzicht\\.pdf");
    PdfPrintout info = read_pdf_printout(pdf);
    EXPECT_EQ(info.page_size, "595.276 x 841.89 pts (A4)");
    ASSERT_EQ(info.pages, 5);
    struct Page {
        int number;
        std::vector<std::string> holds;
    };
    const Page pages[] = {
        {1,
         {"Klasoverzicht meetles", "6 leerlingen met samen 8 meetlessen", "Gemiddeld cijfer 9,2",
          "Referentiewaarde controleren", "Maat 7: de referentiewaarde is 17,40 mm", "Maten die de klas het vaakst"}},
        {2, {"Cijfers van de klas", "BAKKER", "JANSEN", "SMIT", "VANDERBEEK", "VANDERBERG", "VISSER",
             "2 pogingen", "Hoeveel leerlingen per cijfer"}},
        {3, {"Afwijkingen per maat", "Maat 1 ", "Maat 30", "controleren", "klas 17,025", "4 fout", "+0,50"}},
        {4, {"Leerlingen", "Cijfer van de les:", "Cijfer met de huidige maten:", "Bestand gewijzigd:", "Gemiddelde",
             "afwijking", "VANDERBEEK", "Account", "root"}},
        {5, {"Maten", "Mediaan gemeten", "ja: 17,025"}},
    };
    for (const Page& page : pages) {
        std::string text = pdf_page_text(pdf, page.number);
        for (const std::string& part : page.holds)
            EXPECT_NE(text.find(part), std::string::npos) << "page " << page.number << " lacks " << part << ":\n"
                                                          << text;
    }
}

// Words as pdftotext -bbox places them: two on one line never cover each
// other, whatever widths the embedded font gives the texts, and none reaches
// past the page.
TEST_F(ClassOverview, NoTwoWordsOnALineOfThePdfOverlap) {
    std::vector<PdfWordPage> pages = pdf_words(written("klasoverzicht\\.pdf"));
    size_t words = 0;
    for (const PdfWordPage& page : pages) words += page.words.size();
    EXPECT_EQ(layout_faults(pages), std::vector<std::string>{});
    EXPECT_EQ(pages.size(), 5u);
    EXPECT_GT(words, 500u) << "the words were not read";
}

}  // namespace
}  // namespace vm::test
