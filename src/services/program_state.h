#pragma once
// Program-wide state: everything a lesson keeps until the next program
// restart, which throws this object away and builds a fresh one.
#include <array>
#include <string>

namespace vm {

// The workpiece's dimensions that lesson 3 measures, numbered 1 to 30.
inline constexpr int kMeasureCount = 30;

// Lesson 3's figures over measures 1 to n, as the statistics last left them.
struct MeasureStatistics {
    float error_count = 0;
    float largest_error = 0;
    float largest_error_measure = 0;  // 0 until a deviation above 0 sets it; never reset
    float mean_error = 0;
    float grade = 0;
};

struct ProgramState {
    std::array<float, kMeasureCount + 1> reference_values{};  // entries 1–30 in mm; 0 unused
    std::array<float, kMeasureCount + 1> measured_values{};   // entries 1–30, rounded to 0.01 mm
    std::string pupil_name;
    MeasureStatistics statistics;
    int fault_count = 0;
};

}  // namespace vm
