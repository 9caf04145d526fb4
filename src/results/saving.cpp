#include "results/saving.h"

#include "results/pupil_index.h"
#include "results/pupil_results_file.h"

namespace vm {

void save_pupil_results(Services& sv, const ProgramState& state) {
    WrittenRecord written;
    for (;;) {
        try {
            write_pupil_results_file(sv, state);
            add_pupil_record(sv, state, written);
            return;
        } catch (const RestartSaving&) {
            // The error recovery starts the saving again from its first step.
        }
    }
}

}  // namespace vm
