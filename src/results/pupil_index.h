#pragma once
// The pupil index DATASORT.ASC: one record of 33 bytes for every completed
// lesson 3, without header or separators, added at the first free record.
#include <array>
#include <cstddef>
#include <string>

#include "services/program_state.h"
#include "services/services.h"

namespace vm {

inline constexpr int kPupilRecordLength = 33;

// The record's fields, in order, as define_pupil_fields lays them out.
enum PupilField : size_t { kUsedMark, kNameField, kGradeField, kMeanErrorField, kLargestErrorField, kErrorCountField };
inline constexpr size_t kPupilFieldCount = 6;

// Used mark 1, name 15, grade 3, mean error 6, largest error 6, error count 2.
void define_pupil_fields(FileService& files);

// The record a saving last wrote, kept while the saving runs again after a
// failure: when it reached the disk after all, it is not added twice.
struct WrittenRecord {
    long number = 0;  // 0: none written yet
    std::array<std::string, kPupilFieldCount> fields;
};

// Adds the record of state.pupil_name with the statistics over all 30
// measures (part of the saving), unless `written` is already in the index.
// Other programs in the same folder wait from the finding of the free
// record until the record is written.
void add_pupil_record(Services& services, ProgramState& state, WrittenRecord& written);

}  // namespace vm
