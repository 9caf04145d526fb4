// Which mark the class overview shows. Through the headless runner: BAKKER
// does the lesson while measure 7's reference value is typed 0.40 mm too
// large (17.40), so he gets a 9; the teacher then corrects it to 17.00, and
// against today's values his results file gives a 9,5. VISSER and JANSEN
// do the lesson after the correction, and SMIT does it twice without a
// fault; JANSEN's record is raised to a 10 by hand, and NOORD's results file
// has no record at all.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>

#include "class_files/pupil_index_layout.h"
#include "overview/class_overview_fixture.h"
#include "overview/lesson_mark.h"
#include "results/class_folder.h"
#include "support/pdf_printout.h"
#include "support/pdf_words.h"
#include "support/shared_keys.h"
#include "support/xlsx_workbook.h"

namespace vm::test {
namespace {

constexpr int kCorrected = 7;

Values reference(float measure_7) {
    Values values = KnownLesson().reference;
    values[kCorrected] = measure_7;
    return values;
}

Values typed(float measure_2, float measure_7) {
    Values values = KnownLesson().reference;
    values[2] = measure_2;  // reference 20.00
    values[kCorrected] = measure_7;
    return values;
}

std::vector<std::string> fields(const std::string& row) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(row);
    while (std::getline(in, field, ';')) out.push_back(field);
    if (!row.empty() && row.back() == ';') out.emplace_back();
    return out;
}

// The CSV's rows by their first field, the header under "Naam".
std::map<std::string, std::vector<std::string>> csv_by_name(const std::string& csv) {
    std::map<std::string, std::vector<std::string>> rows;
    std::istringstream in(csv.substr(3));
    for (std::string row; std::getline(in, row);) {
        if (!row.empty() && row.back() == '\r') row.pop_back();
        std::vector<std::string> f = fields(row);
        rows[f.at(0)] = f;
    }
    return rows;
}

void set_time(const std::filesystem::path& file, std::chrono::hours ago) {
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - ago);
}

// The record of `pupil` in the index given another grade, as a classmate could write it.
void rewrite_grade(const std::filesystem::path& index, const std::string& pupil, const std::string& grade) {
    std::string bytes = read_file(index);
    for (size_t at = 0; at + kPupilRecordLength <= bytes.size(); at += kPupilRecordLength)
        if (bytes.compare(at + pupil_field_offset(kNameField), pupil.size(), pupil) == 0)
            bytes.replace(at + pupil_field_offset(kGradeField), grade.size(), grade);
    std::ofstream(index, std::ios::binary) << bytes;
}

class LessonMarks : public ClassOverviewFixture<LessonMarks> {
public:
    static std::string fill(Runner& r) {
        r.write_file("MEETGEGE.VES", reference_values_file(reference(17.40f)));
        auto lesson = [&](const char* name, float measure_2, float measure_7) -> std::string {
            RunResult run = r.run(lesson_keys(name, typed(measure_2, measure_7)) + kCloseTheLessonAndStop);
            return run.status == 0 ? "" : std::string(name) + "'s lesson: " + run.standard_error;
        };
        if (std::string failed = lesson("bakker", 20.20f, 17.00f); !failed.empty()) return failed;  // 2 wrong: 9
        r.write_file("MEETGEGE.VES", reference_values_file(reference(17.00f)));  // the teacher's correction
        if (std::string failed = lesson("visser", 20.20f, 17.00f); !failed.empty()) return failed;  // 1 wrong: 9,5
        if (std::string failed = lesson("jansen", 20.50f, 17.00f); !failed.empty()) return failed;  // 1 wrong: 9,5
        for (int twice = 0; twice < 2; ++twice)  // none wrong: 10, the chart's widest label
            if (std::string failed = lesson("smit", 20.00f, 17.00f); !failed.empty()) return failed;
        r.write_file("NOORD.geg", pupil_results_file("NOORD", reference(17.00f)));
        std::optional<std::filesystem::path> index = any_case(r.folder(), "datasort.asc");
        if (!index) return "no pupil index";
        rewrite_grade(*index, "JANSEN", " 10");
        // The file times in the order of the story, an hour apart.
        set_time(*any_case(r.folder(), "BAKKER.geg"), std::chrono::hours(3));
        set_time(*any_case(r.folder(), "MEETGEGE.VES"), std::chrono::hours(2));
        for (const char* file : {"VISSER.geg", "JANSEN.geg", "NOORD.geg", "SMIT.geg"})
            set_time(*any_case(r.folder(), file), std::chrono::hours(1));
        return "";
    }
};

// The columns of both marks and the note, in the CSV and the workbook.
constexpr int kLessonColumn = 2, kCurrentColumn = 3, kNoteColumn = 39;

struct Expected {
    const char* name;
    const char* lesson;   // the record's mark, as the pupil list prints it
    const char* current;  // against today's values, where it is another
    const char* note;
};
const Expected kExpected[] = {
    {"BAKKER", "9", "9,5", ""},
    {"JANSEN", "10", "9,5", "klopt niet met het resultatenbestand: JANSEN.geg: cijfer 9.5"},
    {"NOORD", "", "10", "staat niet in de leerlingenlijst"},
    {"SMIT", "10", "", ""},
    {"VISSER", "9,5", "", ""},
};

TEST_F(LessonMarks, TheCsvGivesTheLessonsMarkAndTodaysWhereItIsAnother) {
    ASSERT_EQ(overview_->status, 0) << overview_->standard_error;
    // The tests' language is Dutch; JANSEN's is the one record not taken.
    std::string said = "Het cijfer van JANSEN in de leerlingenlijst klopt niet met het resultatenbestand JANSEN.geg.\n";
    EXPECT_NE(overview_->standard_output.find(said), std::string::npos) << overview_->standard_output;
    EXPECT_EQ(overview_->standard_output.find("BAKKER"), std::string::npos) << overview_->standard_output;
    auto rows = csv_by_name(read_file(written("leerlingen\\.csv")));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows["Naam"].at(kLessonColumn), "Cijfer van de les");
    EXPECT_EQ(rows["Naam"].at(kCurrentColumn), "Cijfer met de huidige maten");
    EXPECT_EQ(rows["Naam"].at(kNoteColumn), "Opmerking");
    for (const Expected& e : kExpected) {
        const std::vector<std::string>& row = rows[e.name];
        ASSERT_EQ(row.size(), 40u) << e.name;
        EXPECT_EQ(row[kLessonColumn], e.lesson) << e.name;
        EXPECT_EQ(row[kCurrentColumn], e.current) << e.name;
        EXPECT_EQ(row[kNoteColumn], e.note) << e.name;
    }
    // The errors are today's: BAKKER's measure 2 only.
    EXPECT_EQ(rows["BAKKER"].at(4), "1");
}

TEST_F(LessonMarks, TheWorkbookGivesBothMarksAsNumbers) {
    std::vector<XlsxSheet> sheets = read_xlsx(written("klasoverzicht\\.xlsx"));
    ASSERT_FALSE(sheets.empty());
    const XlsxSheet& pupils = sheets[0];
    EXPECT_EQ(pupils.at(1, kLessonColumn + 1).text, "Cijfer van de les");
    EXPECT_EQ(pupils.at(1, kCurrentColumn + 1).text, "Cijfer met de huidige maten");
    EXPECT_EQ(pupils.at(1, kNoteColumn + 1).text, "Opmerking");
    int row = 2;  // by name, as the CSV
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.name);
        const auto& cells = pupils.cells.at(row);
        EXPECT_EQ(cells.at(1).text, e.name);
        auto number = [&](int column) -> std::string {
            auto found = cells.find(column + 1);
            if (found == cells.end()) return "";
            EXPECT_TRUE(found->second.number);
            std::string text = found->second.text;
            std::replace(text.begin(), text.end(), '.', ',');
            return text;
        };
        EXPECT_EQ(number(kLessonColumn), e.lesson);
        EXPECT_EQ(number(kCurrentColumn), e.current);
        auto note = cells.find(kNoteColumn + 1);
        EXPECT_EQ(note == cells.end() ? "" : note->second.text, e.note);
        ++row;
    }
}

// The pupils' table of the PDF: each mark right under its column's title
// (both right-aligned), a record not taken with a line of its own.
TEST_F(LessonMarks, ThePdfGivesBothMarksUnderTheirTitles) {
    std::filesystem::path pdf = written("klasoverzicht\\.pdf");
    std::vector<PdfWordPage> pages = pdf_words(pdf);
    EXPECT_EQ(layout_faults(pages), std::vector<std::string>{});
    ASSERT_EQ(pages.size(), 5u);
    const std::vector<PdfWord>& words = pages[3].words;
    auto find = [&](const std::string& text, double y) -> const PdfWord* {
        for (const PdfWord& w : words)
            if (w.text == text && (y < 0 || std::abs(w.y0 - y) < 1)) return &w;
        return nullptr;
    };
    const PdfWord* pogingen = find("Pogingen", -1);
    ASSERT_NE(pogingen, nullptr);
    const PdfWord* les = find("les", pogingen->y0);
    const PdfWord* maten = find("maten", pogingen->y0);
    ASSERT_TRUE(les && maten) << "the titles' last lines on the header's baseline";
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.name);
        const PdfWord* name = find(e.name, -1);
        ASSERT_NE(name, nullptr);
        auto under = [&](const PdfWord* title) {
            for (const PdfWord& w : words)
                if (std::abs(w.y0 - name->y0) < 1 && std::abs(w.x1 - title->x1) < 1) return w.text;
            return std::string();
        };
        EXPECT_EQ(under(les), *e.lesson ? e.lesson : "-") << "a pupil the pupil list lacks";
        EXPECT_EQ(under(maten), e.current);
    }
    std::string text = pdf_page_text(pdf, 4);
    EXPECT_NE(text.find("JANSEN: cijfer van de les klopt niet met het resultatenbestand: JANSEN.geg: cijfer 9.5"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("NOORD: cijfer"), std::string::npos) << "said by the \"-\" alone";
    EXPECT_EQ(text.find("BAKKER: cijfer"), std::string::npos) << "a corrected reference value is no fault";
    std::string summary = pdf_page_text(pdf, 1);
    for (const char* part : {"Gemiddeld cijfer 9,6", "Met de huidige referentiewaarden krijgen 1 van de 5",
                             "Bij 2 van de 5 leerlingen klopt het cijfer in de leerlingenlijst niet"})
        EXPECT_NE(summary.find(part), std::string::npos) << part << " in\n" << summary;
}

// The choice itself, case by case: the record's figures as the index
// stores them against the results file judged with today's values.
struct MarkCase {
    const char* what;
    std::vector<IndexFigures> records;
    bool others_may_write;
    std::time_t reference_saved;  // the results file's time is 1000
    RecordCheck check;
    std::optional<float> lesson;
    float counted;
    bool shows_current;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.what; }

class LessonMarkCases : public testing::TestWithParam<MarkCase> {};

TEST_P(LessonMarkCases, TakeTheRecordOnlyWhereTheResultsFileBearsItOut) {
    const MarkCase& c = GetParam();
    PupilResults results;
    results.file = "BOS.geg";
    results.saved = 1000;
    results.records = c.records;
    results.others_may_write = c.others_may_write;
    MeasureStatistics today{};
    today.grade = 9.5f;
    today.error_count = 1;
    today.mean_error = 0.5f / 30;
    today.largest_error = 0.5f;
    LessonMark mark = lesson_mark(results, today, c.reference_saved);
    EXPECT_EQ(mark.check, c.check);
    EXPECT_EQ(mark.lesson, c.lesson);
    EXPECT_EQ(mark.counted(), c.counted);
    EXPECT_EQ(mark.shows_current(), c.shows_current);
    EXPECT_EQ(mark.note.empty(), c.check == RecordCheck::Agrees || c.check == RecordCheck::ReferenceChanged);
}

const IndexFigures kToday = {"9.5", ".01666", " .5   ", " 1"};
const IndexFigures kBefore = {" 9 ", ".03333", " .5   ", " 2"};  // one more wrong against the old values
const IndexFigures kRaised = {" 10", ".01666", " .5   ", " 1"};

INSTANTIATE_TEST_SUITE_P(
    Cases, LessonMarkCases,
    testing::Values(
        MarkCase{"agrees", {kToday}, false, 2000, RecordCheck::Agrees, 9.5f, 9.5f, false},
        MarkCase{"values changed after the lesson", {kBefore}, false, 2000, RecordCheck::ReferenceChanged, 9.0f, 9.0f,
                 true},
        MarkCase{"values older than the lesson", {kBefore}, false, 500, RecordCheck::Disagrees, 9.0f, 9.5f, true},
        MarkCase{"a raised record", {kRaised}, false, 500, RecordCheck::Disagrees, 10.0f, 9.5f, true},
        MarkCase{"the agreeing one of two", {kToday, kBefore}, false, 500, RecordCheck::Agrees, 9.5f, 9.5f, false},
        MarkCase{"a file others may write", {kToday}, true, 500, RecordCheck::Disagrees, 9.5f, 9.5f, false},
        MarkCase{"no record", {}, false, 500, RecordCheck::NotListed, std::nullopt, 9.5f, true},
        MarkCase{"not a mark", {{"9.7", ".01666", " .5   ", " 1"}}, false, 2000, RecordCheck::Disagrees,
                 std::nullopt, 9.5f, true},
        MarkCase{"a mark of 0", {{" 0 ", ".01666", " .5   ", " 1"}}, false, 2000, RecordCheck::Disagrees,
                 std::nullopt, 9.5f, true}));

}  // namespace
}  // namespace vm::test
