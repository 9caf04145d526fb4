#pragma once
// velmorante --class-overview [DIR] [--open]: every pupil's marks, the
// measures the class gets wrong and the reference values to check, read
// from the class folder's files and written into its folder "overzicht" as
// a PDF, a spreadsheet and two CSV files. It reads the class folder as the
// courseware does (never through a symlink, only regular files, bounded),
// writes nothing else, and says in Dutch what it wrote or why it could not.
// A class folder given as an http:// or https:// URL is one on a WebDAV
// server: copied into a private folder first, its overview written into
// the current folder's "overzicht".
#include <filesystem>
#include <ostream>

namespace vm {

struct ClassOverviewRequest {
    std::filesystem::path class_folder = ".";
    bool open = false;  // the PDF opened with the desktop's viewer afterwards
};

// 0 when the overview was written; 1 when it could not be, with why.
int run_class_overview(const ClassOverviewRequest& request, std::ostream& out, std::ostream& err);

}  // namespace vm
