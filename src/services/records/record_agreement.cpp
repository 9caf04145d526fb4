/*
 * Decides whether a pupil's index record matches the figures from the results file, and words the
 * reason when it does not. Figures are compared as stored text, and the grade must also parse as a
 * valid mark before a record can count as agreeing or as overtaken by newer reference values.
 */
#include "services/records/record_agreement.h"

#include <cmath>
#include <cstdlib>

#include "services/numbers/field_text.h"

namespace vm {
namespace {

std::string without_blanks(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// `value` as the index writes it in a field as wide as `field`.
std::string as_stored(float value, const std::string& field) {
    return padded_field_text(value, static_cast<int>(field.size()));
}

}  // namespace

bool figures_agree(const RecordFigures& record, const LessonFigures& current) {
    // Comparing text at the field's own width keeps the rounding done in storing from counting as
    // a difference.
    return as_stored(current.grade, record.grade) == record.grade &&
           as_stored(current.mean_error, record.mean_error) == record.mean_error &&
           as_stored(current.largest_error, record.largest_error) == record.largest_error &&
           as_stored(current.error_count, record.error_count) == record.error_count;
}

RecordAgreement record_agreement(const RecordFigures& record, const LessonFigures& current,
                                 const ResultsFileFacts& file, std::time_t reference_saved) {
    // Comes first, so that matching figures cannot make a record agree with a file others may
    // change.
    if (file.others_may_write) return {RecordCheck::Disagrees, file_fault(file.file, FileFault::OthersMayWrite)};
    const bool a_mark = record_mark(record.grade).has_value();
    if (a_mark && figures_agree(record, current)) return {RecordCheck::Agrees, ""};
    // Strictly later: reference values saved in the same second as the results file leave the
    // record in disagreement.
    if (a_mark && reference_saved > file.saved) return {RecordCheck::ReferenceChanged, ""};
    return {RecordCheck::Disagrees, file.file + ": cijfer " + without_blanks(as_stored(current.grade, record.grade))};
}

std::optional<float> record_mark(const std::string& grade_field) {
    std::string text = without_blanks(grade_field);
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    float mark = std::strtof(text.c_str(), &end);
    // The range test is negated so that NaN fails it too. Doubling finds halves: 7.5 gives 15 and
    // passes, 7.3 gives about 14.6 and is refused.
    if (end != text.c_str() + text.size() || !(mark >= 1 && mark <= 10) || std::floor(mark * 2) != mark * 2)
        return std::nullopt;
    return mark;
}

std::string file_fault(const std::string& file, FileFault fault) {
    switch (fault) {
        case FileFault::OthersMayWrite: return file + ": door anderen te wijzigen";
        case FileFault::Incomplete: return file + ": onvolledig";
        case FileFault::OtherPupil: return file + " hoort niet bij deze naam";
        case FileFault::Unreadable: break;
    }
    return "het is niet te lezen";
}

std::string disagreement_note(const std::string& why) { return "klopt niet met het resultatenbestand: " + why; }

}  // namespace vm
