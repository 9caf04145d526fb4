#pragma once
// velmorante --menu-start --class-overview [--open], the desktop action
// "Klasoverzicht": the overview of the class folder the menu start uses,
// with what it wrote or why it could not said in the program's own window,
// in the user's language, until a key closes it; the PDF is opened only
// when it was written. Standard output and error get the same report for
// scripts; without a display there is no window, only that report.
#include <filesystem>
#include <vector>

#include "overview/class_overview.h"

namespace vm {

// The overview's status: 0 written, 1 not written, 2 when the class folder
// could not be entered. `shipped_folders` as enter_menu_start_class_folder
// takes them.
int run_class_overview_in_window(const ClassOverviewRequest& request,
                                 const std::vector<std::filesystem::path>& shipped_folders);

}  // namespace vm
