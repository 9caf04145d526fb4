/*
 * Runs the measuring lesson as a fixed chain of steps that hand their results on through the
 * shared ProgramState, and ends by throwing ProgramRestart, which makes run_program start afresh.
 */
#include "shell/measuring_lesson.h"

#include "judgement/statistics.h"
#include "lesson_measuring/name_entry.h"
#include "lesson_measuring/workpiece_measuring.h"
#include "results/reference_values_file.h"
#include "results/results_menu.h"
#include "results/saving.h"
#include "results/teacher_menu.h"
#include "services/control.h"

namespace vm {

void measuring_lesson(Services& sv, ProgramState& state) {
    sv.recovery.install();
    sv.screen.clear();
    read_reference_values(sv, state);

    name_entry(sv, state);
    if (sv.settings.is_teacher_access_name(state.pupil_name)) teacher_menu(sv, state);
    // Filled in after the teacher check, which thus sees the name as entered.
    if (state.pupil_name.empty()) state.pupil_name = "GEENNAAM";

    measure_workpiece(sv, state);
    run_statistics(state, kMeasureCount);
    save_pupil_results(sv, state);
    results_menu(sv, state);
    throw ProgramRestart{};
}

}  // namespace vm
