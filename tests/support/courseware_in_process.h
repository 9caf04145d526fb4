#pragma once
// The courseware's services in a fresh scratch folder that is made the
// current folder (where the courseware keeps its files), with the shell's
// error recovery installed as lesson 3 installs it, and the printer pinned
// to the spool folder the tests read, as the runner pins it. What the recovery showed
// at every key it was given, and every continuation it took, are recorded.
#include <string>
#include <vector>

#include "services/program_state.h"
#include "services/services.h"
#include "support/fake_frontend.h"
#include "support/scratch_folder.h"

namespace vm::test {

// Rows 3, 4 and 15 of the text screen, without their trailing blanks, and
// the detail the system could tell on the bottom rows, its rows joined.
struct RecoveryScreen {
    std::string message;
    std::string location_line;
    std::string space_line;
    int attribute = 0;  // of row 3, column 1
    std::string detail;
};

class CoursewareInProcess {
public:
    CoursewareInProcess();
    ~CoursewareInProcess();
    CoursewareInProcess(const CoursewareInProcess&) = delete;
    CoursewareInProcess& operator=(const CoursewareInProcess&) = delete;

    // The names of the files in the folder, sorted.
    std::vector<std::string> file_names() const;
    std::string row(int row) const;

    ScratchFolder folder;
    ScratchFolder settings_folder;  // its settings file, out of the courseware's folder
    FakeFrontend frontend;
    Display display;
    Settings settings;  // the printer pinned as the runner pins it
    Services services{display, frontend, settings};
    ProgramState state;
    std::vector<Continuation> continuations;
    std::vector<RecoveryScreen> screens_at_keys;

private:
    std::filesystem::path previous_;
};

}  // namespace vm::test
