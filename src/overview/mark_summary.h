#pragma once
// The class's marks in a few figures, for the summary and the marks page.
#include "overview/class_figures.h"

namespace vm {

// The lowest mark that is a pass in Dutch schools.
inline constexpr float kPassingMark = 5.5f;

// Of the marks that count (LessonMark::counted).
struct MarkSummary {
    double mean = 0;  // in double, from the single-precision marks
    float lowest = 0, highest = 0;
    int passing = 0;
    int lessons = 0;  // every pupil's attempts together
    int changed = 0;        // pupils whose mark today's reference values change
    int not_agreeing = 0;   // records not taken as true
    int not_listed = 0;     // results files without a record
};

// `figures` must hold at least one pupil.
MarkSummary mark_summary(const ClassFigures& figures);

}  // namespace vm
