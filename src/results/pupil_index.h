#pragma once
// The pupil index DATASORT.ASC: one record of 33 bytes for every completed
// lesson 3, without header or separators, added at the first free record.
#include <cstddef>

#include "services/program_state.h"
#include "services/services.h"

namespace vm {

inline constexpr int kPupilRecordLength = 33;

// The record's fields, in order, as define_pupil_fields lays them out.
enum PupilField : size_t { kUsedMark, kNameField, kGradeField, kMeanErrorField, kLargestErrorField, kErrorCountField };

// Used mark 1, name 15, grade 3, mean error 6, largest error 6, error count 2.
void define_pupil_fields(FileService& files);

// Adds the record of state.pupil_name with the statistics over all 30
// measures (part of the saving).
void add_pupil_record(Services& services, ProgramState& state);

}  // namespace vm
