#include "overview/lesson_mark.h"

#include <cmath>
#include <cstdlib>

#include "class_files/pupil_index_layout.h"
#include "services/numbers/field_text.h"

namespace vm {
namespace {

IndexFigures stored_figures(const MeasureStatistics& s) {
    auto text = [](float value, PupilField field) { return padded_field_text(value, kPupilFieldWidths[field]); };
    return {text(s.grade, kGradeField), text(s.mean_error, kMeanErrorField), text(s.largest_error, kLargestErrorField),
            text(s.error_count, kErrorCountField)};
}

// A mark as a record holds it (" 9 ", "9.5", " 10"): whole or half, 1 to 10;
// nothing for any other text.
std::optional<float> mark_of(const std::string& field) {
    size_t first = field.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    std::string text = field.substr(first, field.find_last_not_of(' ') + 1 - first);
    char* end = nullptr;
    float mark = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !(mark >= 1 && mark <= 10) || std::floor(mark * 2) != mark * 2)
        return std::nullopt;
    return mark;
}

}  // namespace

float LessonMark::counted() const {
    bool taken = lesson && (check == RecordCheck::Agrees || check == RecordCheck::ReferenceChanged);
    return taken ? *lesson : current;
}

bool LessonMark::shows_current() const { return !lesson || *lesson != current; }

LessonMark lesson_mark(const PupilResults& results, const MeasureStatistics& current, std::time_t reference_saved) {
    LessonMark mark;
    mark.current = current.grade;
    if (results.records.empty()) {
        mark.note = "staat niet in de leerlingenlijst";
        return mark;
    }
    // The latest lesson is the one the results file holds; of the pupil's
    // records the one that agrees with it, else the last.
    const IndexFigures today = stored_figures(current);
    const IndexFigures* record = &results.records.back();
    for (const IndexFigures& r : results.records)
        if (r == today) record = &r;
    mark.lesson = mark_of(record->grade);
    if (results.others_may_write) {
        mark.check = RecordCheck::Disagrees;
        mark.note = "klopt niet met het resultatenbestand: " + results.file + " is door anderen te wijzigen";
    } else if (*record == today && mark.lesson) {
        mark.check = RecordCheck::Agrees;
    } else if (reference_saved > results.saved && mark.lesson) {
        mark.check = RecordCheck::ReferenceChanged;
    } else {
        mark.check = RecordCheck::Disagrees;
        mark.note = "klopt niet met het resultatenbestand " + results.file;
    }
    return mark;
}

}  // namespace vm
