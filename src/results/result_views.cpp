#include "results/result_views.h"

#include "results/deviation_graph.h"
#include "results/results_list.h"
#include "results/results_printout.h"

namespace vm {

void show_result_view(Services& sv, const ProgramState& state, ResultView view) {
    switch (view) {
    case ResultView::Graph: show_deviation_graph(sv, state); break;
    case ResultView::List: show_results_list(sv, state); break;
    case ResultView::Printout: print_results(sv, state); break;
    }
    sv.keyboard.space_bar_wait();
}

}  // namespace vm
