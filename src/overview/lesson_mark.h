#pragma once
// Which mark of a pupil the overview shows. The mark that counts is the one
// the pupil got in the lesson, as the pupil list prints it: the pupil's
// record in the index. The results file judged against today's reference
// values gives another one where the teacher has corrected a reference
// value since the lesson; that one is shown beside it. Whether the record
// is taken as true is record_agreement.h's decision, as in the teacher's
// pupil list and pupil view.
#include <ctime>
#include <optional>
#include <string>

#include "overview/class_records.h"
#include "services/program_state.h"
#include "services/records/record_agreement.h"

namespace vm {

struct LessonMark {
    RecordCheck check = RecordCheck::NotListed;
    std::optional<float> lesson;  // the record's mark, where it holds one
    float current = 0;            // the results file's against today's reference values
    std::string note;             // in Dutch, where the record is not taken as true or is missing

    // The lesson's mark where the record is taken as true, else today's.
    float counted() const;
    // Whether today's mark is shown beside the lesson's: it differs, or there is no lesson's.
    bool shows_current() const;
};

// `current` is the results file judged against today's reference values,
// which were last written at `reference_saved`.
LessonMark lesson_mark(const PupilResults& results, const MeasureStatistics& current, std::time_t reference_saved);

}  // namespace vm
