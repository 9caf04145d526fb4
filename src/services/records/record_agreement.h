#pragma once
// Whether a record of the pupil index agrees with the pupil's results file.
// Every pupil account may write the shared index, so a record could have
// been rewritten (a mark raised); a results file is its owner's alone. A
// record agrees when its figures are those the results file's values give
// against the reference values. Where they differ and the reference values
// were written after the results file, the teacher has corrected a
// reference value since the lesson: the lesson's mark stands. A results
// file that others than its owner may write tells nothing, so no record is
// taken from it. Each view of the teacher's (the pupil list, the pupil
// view, its printout, the class overview) marks what does not agree with
// the same words.
#include <ctime>
#include <optional>
#include <string>

namespace vm {

// The figure fields of a record as the index stores them, each its field's
// text at its field's width.
struct RecordFigures {
    std::string grade, mean_error, largest_error, error_count;
    bool operator==(const RecordFigures&) const = default;
};

// The figures the results file's values give against today's reference
// values, as the judgement works them out.
struct LessonFigures {
    float grade = 0, mean_error = 0, largest_error = 0, error_count = 0;
};

// What the decision takes of the pupil's results file.
struct ResultsFileFacts {
    std::string file;        // its name in the class folder
    std::time_t saved = 0;   // when it was last written: the latest lesson
    bool others_may_write = false;
};

enum class RecordCheck {
    Agrees,            // the record's figures are the results file's against today's values
    ReferenceChanged,  // they differ, and the reference values were written after the file
    Disagrees,         // they differ otherwise, or the file is not its owner's alone
    NotListed,         // the index holds no record under the pupil's name
};

struct RecordAgreement {
    RecordCheck check = RecordCheck::Agrees;
    std::string why;  // where it disagrees: what the results file says, in Dutch
};

// Whether the record's figures are `current`, each written as the index
// writes it in the record's field.
bool figures_agree(const RecordFigures& record, const LessonFigures& current);

// The decision for one record, its results file and the reference values
// last written at `reference_saved`.
RecordAgreement record_agreement(const RecordFigures& record, const LessonFigures& current,
                                 const ResultsFileFacts& file, std::time_t reference_saved);

// A mark as a record holds it (" 9 ", "9.5", " 10"): whole or half, 1 to 10;
// nothing for any other text.
std::optional<float> record_mark(const std::string& grade_field);

// Why a results file cannot vouch for a record, in Dutch for the teacher.
enum class FileFault { OthersMayWrite, Incomplete, OtherPupil, Unreadable };
std::string file_fault(const std::string& file, FileFault fault);

// The note of a record that does not agree: "klopt niet met het
// resultatenbestand: " and why. Dutch, after the courseware's own texts.
std::string disagreement_note(const std::string& why);

}  // namespace vm
