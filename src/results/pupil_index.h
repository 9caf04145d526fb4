#pragma once
// The pupil index DATASORT.ASC: one record of 33 bytes for every completed
// lesson 3, without header or separators, added at the first free record.
#include <array>
#include <cstddef>
#include <numeric>
#include <string>
#include <string_view>

#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// The record's layout: its fields in order, each of its width (used mark 1,
// name 15, grade 3, mean error 6, largest error 6, error count 2), and the
// record as long as they are together.
enum PupilField : size_t { kUsedMark, kNameField, kGradeField, kMeanErrorField, kLargestErrorField, kErrorCountField };
inline constexpr std::array<int, 6> kPupilFieldWidths = {1, 15, 3, 6, 6, 2};
inline constexpr size_t kPupilFieldCount = kPupilFieldWidths.size();
inline constexpr int kPupilRecordLength = std::accumulate(kPupilFieldWidths.begin(), kPupilFieldWidths.end(), 0);

// The index's name as the saving and the pupil list open it.
inline constexpr const char* kPupilIndexName = "datasort.asc";

// The used mark of a record that holds a pupil.
inline constexpr std::string_view kUsedRecord = "*";

// Lays the open index's records out in its fields.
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
void add_pupil_record(Services& services, const ProgramState& state, WrittenRecord& written);

}  // namespace vm
