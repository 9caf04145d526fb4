#pragma once
// Which mark of a pupil the overview shows. The mark that counts is the one
// the pupil got in the lesson, as the pupil list prints it: the pupil's
// record in the index. The results file judged against today's reference
// values gives another one where the teacher has corrected a reference
// value since the lesson; that one is shown beside it. A record whose
// figures the results file does not give while the reference values are
// older than the file, or whose file others may write, is not taken as true:
// any pupil account may write the index.
#include <ctime>
#include <optional>
#include <string>

#include "overview/class_records.h"
#include "services/program_state.h"

namespace vm {

enum class RecordCheck {
    Agrees,            // the record's figures are the results file's against today's values
    ReferenceChanged,  // they differ, and the reference values were written after the file
    Disagrees,         // they differ otherwise, or the file is not its owner's alone
    NotListed,         // the index holds no record under the pupil's name
};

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
