/*
 * Reduces a class's marks to one MarkSummary in a single pass over the pupils.
 */
#include "overview/mark_summary.h"

#include <algorithm>

namespace vm {

MarkSummary mark_summary(const ClassFigures& figures) {
    MarkSummary summary;
    // Both extremes start from a real mark: from 0, the lowest would stay 0. front() is why the
    // list may not be empty.
    summary.lowest = summary.highest = figures.pupils.front().mark.counted();
    double total = 0;
    for (const PupilFigures& pupil : figures.pupils) {
        float grade = pupil.mark.counted();
        total += grade;
        summary.lowest = std::min(summary.lowest, grade);
        summary.highest = std::max(summary.highest, grade);
        summary.passing += grade >= kPassingMark ? 1 : 0;
        summary.lessons += pupil.results.attempts;
        summary.changed += pupil.mark.check == RecordCheck::ReferenceChanged && pupil.mark.shows_current() ? 1 : 0;
        summary.not_agreeing += pupil.mark.check == RecordCheck::Disagrees ? 1 : 0;
        summary.not_listed += pupil.mark.check == RecordCheck::NotListed ? 1 : 0;
    }
    // The marks are summed as doubles and divided once, after the loop.
    summary.mean = total / static_cast<double>(figures.pupils.size());
    return summary;
}

}  // namespace vm
