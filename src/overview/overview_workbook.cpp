/*
 * Makes the workbook as a file and returns its bytes. The file is built in a private folder, where
 * two sheets are filled from the figures using one shared set of formats. Closing the book is what
 * writes the file, so it is read back after that and before the folder is removed. The formats
 * belong to the book: they are made once it exists and may not be used after it is closed.
 */
#include "overview/overview_workbook.h"

#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "overview/column_titles.h"
#include "overview/dutch_text.h"
#include "services/recovery/basic_error.h"
#include "services/files/file_error_codes.h"
#include "services/files/posix_io.h"

namespace vm {
namespace {

// The largest workbook a class makes is some tens of kilobytes.
constexpr size_t kMostWorkbookBytes = 16 * 1024 * 1024;

// A folder only this account can use, removed with what it holds.
class PrivateFolder {
public:
    // mkdtemp replaces the X's in the string itself, so it needs a buffer it can change; the
    // folder it makes is open to its owner alone.
    PrivateFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmorante-overzicht-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw BasicError(kDeviceFault);
        path_ = pattern;
    }
    // The form with an error code does not throw on a failed removal, which matters because this
    // also runs while another exception is on its way.
    ~PrivateFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Two copies would both remove the same folder, the first while the other still uses it.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Pointers into the workbook, which frees them when it is closed; nothing here deletes them.
struct Formats {
    lxw_format* header;
    lxw_format* text;
    lxw_format* date;
    lxw_format* grade;
    lxw_format* count;
    lxw_format* hundredths;
    lxw_format* thousandths;
    lxw_format* wrong_hundredths;
    lxw_format* flagged_text;
    lxw_format* flagged_hundredths;
    lxw_format* flagged_thousandths;
};

constexpr lxw_color_t kWrongFont = 0x9C0006;
constexpr lxw_color_t kWrongFill = 0xFFC7CE;
constexpr lxw_color_t kFlaggedFill = 0xFFD966;
constexpr lxw_color_t kHeaderFill = 0xDDEBF7;

// A null `number_format` keeps the general format, and an unset `fill` leaves the cell without a
// background.
lxw_format* format(lxw_workbook* book, const char* number_format, lxw_color_t fill = LXW_COLOR_UNSET) {
    lxw_format* f = workbook_add_format(book);
    if (number_format) format_set_num_format(f, number_format);
    if (fill != LXW_COLOR_UNSET) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, fill);
    }
    return f;
}

Formats formats(lxw_workbook* book) {
    // The quoted part is literal text in the format, so 20.11 is shown as "20.11 mm" while the
    // cell holds a number that can be calculated with.
    const char* mm2 = "0.00\" mm\"";
    const char* mm3 = "0.000\" mm\"";
    Formats f{};
    f.header = format(book, nullptr, kHeaderFill);
    format_set_bold(f.header);
    format_set_bottom(f.header, LXW_BORDER_THIN);
    f.text = format(book, nullptr);
    f.date = format(book, "dd-mm-yyyy hh:mm");
    f.grade = format(book, "0.0");
    f.count = format(book, "0");
    f.hundredths = format(book, mm2);
    f.thousandths = format(book, mm3);
    f.wrong_hundredths = format(book, mm2, kWrongFill);
    format_set_font_color(f.wrong_hundredths, kWrongFont);
    format_set_bold(f.wrong_hundredths);
    f.flagged_text = format(book, nullptr, kFlaggedFill);
    format_set_bold(f.flagged_text);
    f.flagged_hundredths = format(book, mm2, kFlaggedFill);
    f.flagged_thousandths = format(book, mm3, kFlaggedFill);
    return f;
}

// A figure stored as the double nearest to its decimal to that many places,
// so that a value of a results file ("20.11") is 20.11 in the sheet, not the
// single's 20.110000610...
double rounded(double value, int decimals) {
    char text[64];
    // Printing and reading back use the same locale, so the decimal sign written is the one strtod
    // expects. The size given keeps the text within the buffer.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::strtod(text, nullptr);
}
double hundredth(double value) { return rounded(value, 2); }
double thousandth(double value) { return rounded(value, 3); }

// The sheet's dates have no time zone, so local time is stored. tm counts years from 1900 and
// months from 0: 126 and 11 become 2026 and 12. The seconds are dropped.
lxw_datetime datetime_of(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, 0};
}

void header_row(lxw_worksheet* sheet, const std::vector<std::string>& titles, const Formats& f) {
    for (size_t k = 0; k < titles.size(); ++k)
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(k), titles[k].c_str(), f.header);
    worksheet_freeze_panes(sheet, 1, 0);
}

void pupils_sheet(lxw_worksheet* sheet, const ClassFigures& figures, const Formats& f) {
    // The measures take kMeasureCount columns from here; the account follows them and the note
    // comes after the account.
    constexpr lxw_col_t kMeasures = kFirstMeasureColumn;
    constexpr lxw_col_t kAccount = kMeasures + kMeasureCount;
    header_row(sheet, pupil_titles(), f);
    // Replaces the freeze set by header_row, so that the names in the first column stay in view as
    // well as the titles.
    worksheet_freeze_panes(sheet, 1, 1);
    worksheet_set_column(sheet, 0, 0, 18, nullptr);
    worksheet_set_column(sheet, 1, 1, 16, nullptr);
    worksheet_set_column(sheet, 2, 3, 14, nullptr);
    worksheet_set_column(sheet, 5, 6, 12, nullptr);
    worksheet_set_column(sheet, kMeasures, kAccount - 1, 10, nullptr);
    worksheet_set_column(sheet, kAccount + 1, kAccount + 1, 40, nullptr);
    lxw_row_t row = 1;
    for (const PupilFigures& pupil : figures.pupils) {
        const MeasureStatistics& s = pupil.statistics;
        const LessonMark& mark = pupil.mark;
        lxw_datetime saved = datetime_of(pupil.results.saved);
        // Every text a pupil wrote is written as text, never as a formula.
        worksheet_write_string(sheet, row, 0, pupil_name_text(pupil.results.name).c_str(), f.text);
        worksheet_write_datetime(sheet, row, 1, &saved, f.date);
        // A mark that is missing leaves its cell empty; a 0 would count in an average made in the
        // sheet.
        if (mark.lesson) worksheet_write_number(sheet, row, 2, *mark.lesson, f.grade);
        if (mark.shows_current()) worksheet_write_number(sheet, row, 3, mark.current, f.grade);
        worksheet_write_number(sheet, row, 4, s.error_count, f.count);
        worksheet_write_number(sheet, row, 5, thousandth(s.mean_error), f.thousandths);
        worksheet_write_number(sheet, row, 6, hundredth(s.largest_error), f.hundredths);
        worksheet_write_number(sheet, row, 7, pupil.results.attempts, f.count);
        // Measures are numbered from 1 and columns from 0, hence the - 1: measure 1 goes in column
        // kMeasures itself.
        for (int i = 1; i <= kMeasureCount; ++i)
            worksheet_write_number(sheet, row, static_cast<lxw_col_t>(kMeasures + i - 1),
                                   hundredth(pupil.results.measured[i]),
                                   pupil.wrong[i] ? f.wrong_hundredths : f.hundredths);
        worksheet_write_string(sheet, row, kAccount, pupil.results.account.c_str(), f.text);
        if (!mark.note.empty()) worksheet_write_string(sheet, row, kAccount + 1, mark.note.c_str(), f.flagged_text);
        ++row;
    }
    // After the loop `row` is one past the last pupil, so row - 1 closes the filter on that pupil,
    // or on the titles if there are none.
    worksheet_autofilter(sheet, 0, 0, row - 1, kAccount + 1);
}

void measures_sheet(lxw_worksheet* sheet, const ClassFigures& figures, const Formats& f) {
    header_row(sheet, kMeasureTitles, f);
    worksheet_set_column(sheet, 1, 8, 14, nullptr);
    lxw_row_t row = 1;
    for (const MeasureFigures& m : figures.measures) {
        // A measure with a class value has its whole row in the flagged formats, with "ja" and
        // that value in the last two columns.
        bool flagged = m.class_value.has_value();
        lxw_format* text = flagged ? f.flagged_text : f.text;
        lxw_format* mm2 = flagged ? f.flagged_hundredths : f.hundredths;
        lxw_format* mm3 = flagged ? f.flagged_thousandths : f.thousandths;
        // The stored number is rounded to thousandths in either case; millimetre_decimals decides
        // just whether two or three decimals are shown.
        auto millimetres = [&](lxw_col_t column, double value) {
            worksheet_write_number(sheet, row, column, thousandth(value), millimetre_decimals(value) == 2 ? mm2 : mm3);
        };
        worksheet_write_number(sheet, row, 0, m.number, text);
        worksheet_write_number(sheet, row, 1, hundredth(m.reference), mm2);
        worksheet_write_number(sheet, row, 2, m.wrong, text);
        millimetres(3, m.median_measured);
        millimetres(4, m.median_deviation);
        millimetres(5, m.spread);
        worksheet_write_string(sheet, row, 6, direction_text(m.direction).c_str(), text);
        worksheet_write_string(sheet, row, 7, flagged ? "ja" : "", text);
        // The value may be read only when it is present, which is what `flagged` says; otherwise
        // the cell stays empty.
        if (flagged) millimetres(8, *m.class_value);
        ++row;
    }
}

}  // namespace

std::string overview_workbook(const ClassFigures& figures) {
    // Declared first and so destroyed last, on a return as well as on a throw.
    PrivateFolder folder;
    std::filesystem::path file = folder.path() / "klasoverzicht.xlsx";
    std::string temporary = folder.path().string();
    lxw_workbook_options options{};
    // libxlsxwriter keeps temporary files of its own while it assembles the workbook; this puts
    // them in the private folder too, so they go with it.
    options.tmpdir = temporary.data();
    lxw_workbook* book = workbook_new_opt(file.c_str(), &options);
    if (!book) throw BasicError(kDeviceFault);
    Formats f = formats(book);
    pupils_sheet(workbook_add_worksheet(book, "Leerlingen"), figures, f);
    measures_sheet(workbook_add_worksheet(book, "Maten"), figures, f);
    // This writes the file and frees the book, so neither `book` nor the formats may be used
    // below. An error in writing shows up here.
    if (workbook_close(book) != LXW_NO_ERROR) throw BasicError(kDeviceFault);
    // What open_regular returns lives to the end of the whole expression, so the descriptor from
    // get() stays valid while it is read.
    std::vector<uint8_t> bytes = mapping_file_errors(
        [&] { return read_to_end(open_regular(file, O_RDONLY).get(), kMostWorkbookBytes); });
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace vm
