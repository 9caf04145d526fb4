#pragma once
// Program-wide state: everything a lesson keeps until the next program
// restart, which throws this object away and builds a fresh one.
#include <array>
#include <string>

namespace vm {

struct ProgramState {
    std::array<float, 31> reference_values{};  // entries 1–30 in mm; 0 unused
    std::array<float, 31> measured_values{};   // entries 1–30, rounded to 0.01 mm
    std::string pupil_name;
    std::string current_file_name;
    int fault_count = 0;
};

}  // namespace vm
