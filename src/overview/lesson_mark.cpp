#include "overview/lesson_mark.h"

namespace vm {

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
    const LessonFigures today = {current.grade, current.mean_error, current.largest_error, current.error_count};
    const IndexFigures* record = &results.records.back();
    for (const IndexFigures& r : results.records)
        if (figures_agree(r, today)) record = &r;
    mark.lesson = record_mark(record->grade);
    RecordAgreement agreement =
        record_agreement(*record, today, {results.file, results.saved, results.others_may_write}, reference_saved);
    mark.check = agreement.check;
    if (agreement.check == RecordCheck::Disagrees) mark.note = disagreement_note(agreement.why);
    return mark;
}

}  // namespace vm
