#pragma once
// Names that tell a teacher what each printout is: the minute it was made,
// the kind of printout and the pupil's name, for example
// "2026-12-23_10-15_resultaten_JANSEN.pdf".
#include <ctime>
#include <string>

#include "services/printer/printout_label.h"

namespace vm {

// "resultaten JANSEN", "leerlingenlijst": the document's title.
std::string printout_title(const PrintoutLabel& label);

// "2026-12-23_10-15": the minute at the start of the names of the files
// the program makes for a teacher.
std::string minute_stamp(const std::tm& local_time);

// The name for the `attempt`-th try (from 1) at a minute whose earlier
// names are taken: the second is "..._JANSEN-2.pdf". The pupil's name keeps
// its letters and digits; every other character becomes "_", so that no
// name can reach outside the folder or trouble a shell.
std::string printout_file_name(const std::tm& local_time, const PrintoutLabel& label, int attempt);

}  // namespace vm
