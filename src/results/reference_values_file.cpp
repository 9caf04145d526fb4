#include "results/reference_values_file.h"

#include "class_files/file_names.h"
#include "results/locations.h"

namespace vm {
namespace {

// The file's name as lesson 3 reads it and as the editor writes it.
constexpr const char* kReadName = kReferenceValuesOpenedAs;
constexpr const char* kWrittenName = kReferenceValuesFile;

Operation reading(int location) { return {location, Situation::Ordinary, kReadName}; }
Operation writing(int location) { return {location, Situation::ReferenceWriting, kWrittenName}; }

void write_file_once(Services& sv, const ProgramState& state) {
    sv.recovery.guarded(writing(location::kReferenceCreating), [&] { sv.files.open(kWrittenName, OpenMode::Output); });
    const Operation line = writing(location::kReferenceLine);
    for (int i = 1; i <= kMeasureCount; ++i)
        sv.recovery.guarded(line, [&] { sv.files.write_picture("###.##", state.reference_values[i], End::Line); });
    // The file takes the place of the old one at its closing: a failure
    // there writes it again rather than leaving the teacher's values unsaved.
    sv.recovery.guarded(writing(location::kReferenceWritingClosed), [&] { sv.files.close_all(); });
}

}  // namespace

void read_reference_values(Services& sv, ProgramState& state) {
    sv.recovery.guarded(reading(location::kReferenceOpening), [&] { sv.files.open(kReadName, OpenMode::Input); });
    const Operation value = reading(location::kReferenceReading);
    for (int i = 1; i <= kMeasureCount; ++i)
        sv.recovery.guarded(value, [&] { state.reference_values[i] = sv.files.read_number(); });
    sv.recovery.guarded(reading(location::kReferenceClosing), [&] { sv.files.close_all(); });
}

void write_reference_values(Services& sv, const ProgramState& state) {
    for (;;) {
        try {
            write_file_once(sv, state);
            return;
        } catch (const RestartWriting&) {
        }
    }
}

}  // namespace vm
