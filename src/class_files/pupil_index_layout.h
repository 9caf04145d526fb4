#pragma once
// The pupil index's record: 33 bytes for every completed lesson 3, without
// header or separators, its fields in order, each of its width.
#include <array>
#include <cstddef>
#include <numeric>
#include <string_view>

namespace vm {

// Used mark 1, name 15, grade 3, mean error 6, largest error 6, error count 2.
enum PupilField : size_t { kUsedMark, kNameField, kGradeField, kMeanErrorField, kLargestErrorField, kErrorCountField };
inline constexpr std::array<int, 6> kPupilFieldWidths = {1, 15, 3, 6, 6, 2};
inline constexpr size_t kPupilFieldCount = kPupilFieldWidths.size();
inline constexpr int kPupilRecordLength = std::accumulate(kPupilFieldWidths.begin(), kPupilFieldWidths.end(), 0);
// Where a field starts in the record.
inline constexpr int pupil_field_offset(PupilField field) {
    return std::accumulate(kPupilFieldWidths.begin(), kPupilFieldWidths.begin() + field, 0);
}

// The used mark of a record that holds a pupil.
inline constexpr std::string_view kUsedRecord = "*";

static_assert(kPupilRecordLength == 33, "the index's records are 33 bytes, as the courseware writes them");

}  // namespace vm
