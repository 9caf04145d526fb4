#pragma once
// The pupil index DATASORT.ASC, its records added at the first free record
// (their layout: class_files/pupil_index_layout.h).
#include <array>
#include <string>

#include "class_files/file_names.h"
#include "class_files/pupil_index_layout.h"
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// The records the pupil list reads, 1 to 100; later ones stay unseen.
inline constexpr long kRecordsListed = 100;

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
