#pragma once
// The figures of the class overview, worked out from each pupil's latest
// results against the reference values with lesson 3's own judgement: per
// pupil the mark, the wrong measures, the mean and largest error; per
// measure how the class measured it.
#include <array>
#include <optional>
#include <vector>

#include "overview/class_records.h"
#include "overview/lesson_mark.h"
#include "services/program_state.h"

namespace vm {

// The statistics and the wrong measures are today's: the results file
// against the class folder's reference values as they are now.
struct PupilFigures {
    PupilResults results;
    MeasureStatistics statistics;  // in single precision, as the lesson works them out
    std::array<bool, kMeasureCount + 1> wrong{};
    LessonMark mark;  // the lesson's mark and today's
};

enum class WrongDirection { None, TooLarge, TooSmall, Both };

// The medians and the spread are worked out in double from the stored
// singles; every single is a double, and a difference of two of them is
// exact in double (see deviation()).
struct MeasureFigures {
    int number = 0;
    float reference = 0;
    int wrong = 0;                    // pupils outside the tolerance
    double median_measured = 0;
    double median_deviation = 0;      // of measured − reference: below 0 too small
    double spread = 0;                // the interquartile range of the measured values
    WrongDirection direction = WrongDirection::None;  // the more common of the wrong ones
    std::optional<double> class_value;  // where the reference value looks wrong: what the class found
    int agreeing = 0;                   // the pupils who found it
};

struct ClassFigures {
    MeasureValues reference{};
    std::vector<PupilFigures> pupils;      // by name
    std::vector<MeasureFigures> measures;  // measures 1–30 in order
    std::vector<SkippedFile> skipped;
};

// `records` must hold the reference values.
ClassFigures class_figures(ClassRecords records);

}  // namespace vm
