#include "results/reference_values_file.h"

#include "results/locations.h"

namespace vm {
namespace {

void write_file_once(Services& sv, ProgramState& state) {
    const Operation creating{location::kReferenceCreating, Situation::ReferenceWriting};
    const Operation line{location::kReferenceLine, Situation::ReferenceWriting};
    state.current_file_name = "MEETGEGE.VES";
    sv.recovery.guarded(creating, [&] { sv.files.open(state.current_file_name, OpenMode::Output); });
    for (int i = 1; i <= kMeasureCount; ++i)
        sv.recovery.guarded(line, [&] { sv.files.write_picture("###.##", state.reference_values[i], End::Line); });
    // The file takes the place of the old one at its closing: a failure
    // there writes it again rather than leaving the teacher's values unsaved.
    sv.recovery.guarded({location::kReferenceWritingClosed, Situation::ReferenceWriting},
                        [&] { sv.files.close_all(); });
}

}  // namespace

void read_reference_values(Services& sv, ProgramState& state) {
    state.current_file_name = "meetgege.ves";
    sv.recovery.guarded({location::kReferenceOpening}, [&] { sv.files.open(state.current_file_name, OpenMode::Input); });
    for (int i = 1; i <= kMeasureCount; ++i)
        sv.recovery.guarded({location::kReferenceReading}, [&] { state.reference_values[i] = sv.files.read_number(); });
    sv.recovery.guarded({location::kReferenceClosing}, [&] { sv.files.close_all(); });
    state.current_file_name = "";
}

void write_reference_values(Services& sv, ProgramState& state) {
    for (;;) {
        try {
            write_file_once(sv, state);
            return;
        } catch (const RestartWriting&) {
        }
    }
}

}  // namespace vm
