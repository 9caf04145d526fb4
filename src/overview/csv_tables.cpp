#include "overview/csv_tables.h"

#include <vector>

#include "overview/column_titles.h"
#include "overview/dutch_text.h"

namespace vm {
namespace {

using Row = std::vector<std::string>;

// A field a spreadsheet takes as text: quoted where it holds a separator, a
// quote or a line end, and a pupil's text that a spreadsheet would read as a
// formula ("=", "+", "-", "@" first) led by an apostrophe, so that nothing a
// pupil wrote runs on the teacher's computer.
std::string text_field(const std::string& text) {
    std::string field = text;
    if (!field.empty() && std::string_view("=+-@\t\r").find(field[0]) != std::string_view::npos) field = "'" + field;
    if (field.find_first_of(";\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string csv(const Row& header, const std::vector<Row>& rows) {
    std::string out = "\xEF\xBB\xBF";
    auto add = [&](const Row& row) {
        for (size_t k = 0; k < row.size(); ++k) out += (k > 0 ? ";" : "") + row[k];
        out += "\r\n";
    };
    add(header);
    for (const Row& row : rows) add(row);
    return out;
}

}  // namespace

std::string pupils_csv(const ClassFigures& figures) {
    std::vector<Row> rows;
    for (const PupilFigures& pupil : figures.pupils) {
        const MeasureStatistics& s = pupil.statistics;
        const LessonMark& mark = pupil.mark;
        Row row = {text_field(pupil_name_text(pupil.results.name)), date_time_text(pupil.results.saved),
                   mark.lesson ? grade_text(*mark.lesson) : "",
                   mark.shows_current() ? grade_text(mark.current) : "",
                   std::to_string(static_cast<int>(s.error_count)),
                   decimal_comma(s.mean_error, 3),
                   decimal_comma(s.largest_error, 2),
                   std::to_string(pupil.results.attempts)};
        for (int i = 1; i <= kMeasureCount; ++i) row.push_back(decimal_comma(pupil.results.measured[i], 2));
        row.push_back(text_field(pupil.results.account));
        row.push_back(text_field(mark.note));
        rows.push_back(row);
    }
    return csv(pupil_titles(), rows);
}

std::string measures_csv(const ClassFigures& figures) {
    std::vector<Row> rows;
    for (const MeasureFigures& m : figures.measures)
        rows.push_back({std::to_string(m.number), decimal_comma(m.reference, 2), std::to_string(m.wrong),
                        millimetres_text(m.median_measured), millimetres_text(m.median_deviation),
                        millimetres_text(m.spread), direction_text(m.direction), m.class_value ? "ja" : "",
                        m.class_value ? millimetres_text(*m.class_value) : ""});
    return csv(kMeasureTitles, rows);
}

}  // namespace vm
