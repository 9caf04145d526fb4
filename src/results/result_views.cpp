/*
 * Keeps a view that returns at once on screen by waiting afterwards.
 */
#include "results/result_views.h"

namespace vm {

void show_result_view(Services& sv, const ProgramState& state, ResultView view) {
    view(sv, state);
    sv.keyboard.space_bar_wait();
}

}  // namespace vm
