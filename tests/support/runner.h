#pragma once
// Runs the program through the headless runner in a scratch folder, the way
// a user or a driver would, and reads back the snapshots it wrote.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/pinned_printer.h"
#include "support/process.h"
#include "support/scratch_folder.h"

namespace vm::test {

// The whole contents of a file; an exception when there is none.
std::string read_file(const std::filesystem::path& path);
// The end of a server's log (its last 2000 characters), "(no log)" when there is none.
std::string last_lines(const std::filesystem::path& log);
// The text as one word for /bin/sh.
std::string shell_quote(const std::string& text);

struct RunResult {
    int status = -1;
    std::string standard_output;
    std::string standard_error;
};

struct Snapshot {
    std::string header;              // "mode=0 rows=25 cols=80 cursor=..."
    std::vector<std::string> rows;   // 25 rows, UTF-8
    std::vector<std::vector<int>> attributes;  // mode 0 only: [row][column], 0-based

    // The text at 1-based row and column, `length` characters long (cp437 as UTF-8 counts one each).
    std::string text_at(int row, int column, int length) const;
    int attribute(int row, int column) const { return attributes.at(row - 1).at(column - 1); }
};

// A key script's expectation that the run did not meet, as the runner says it
// on standard error: a failure of the test that names the script's line, the
// expectation and the screen. `run` and a live run's end check each run.
void expect_the_scripts_screens(const RunResult& result);

// The runner's folder starts with a settings file, velmorante.ini, that names
// the printer kPinnedPrinter: a test that writes its own replaces it.
class Runner {
public:
    Runner();
    // The runner's own files, and the program's current directory unless
    // use_class_folder names another.
    const std::filesystem::path& folder() const { return scratch_.path(); }
    std::filesystem::path snapshots() const { return folder() / "snaps"; }
    void write_file(const std::string& name, const std::string& contents) const;
    // Copies the files the courseware ships (the build's class-files folder)
    // into the scratch folder, as `make run` prepares a class folder.
    void install_class_files() const;
    // Runs `program` from now on instead of the build's velmorante (an
    // installed one, or a copy that finds no installed files beside it).
    void use_program(std::filesystem::path program) { program_ = std::move(program); }
    // Runs a copy of the build's velmorante kept where it finds no installed
    // courseware files (no caliper picture, no reference values) beside it.
    void use_program_without_installed_files();
    // Runs the program from now on as `account` (the test must be root); the
    // runner's own folder, with the key scripts, outputs and snapshots,
    // becomes that account's.
    void use_account(const Account& account);
    const std::optional<Account>& account() const { return account_; }
    // Changes the program's environment from now on, as Launch::environment
    // does (it speaks Dutch unless told otherwise).
    void use_environment(std::vector<std::string> changes) { environment_ = std::move(changes); }
    const std::vector<std::string>& environment() const { return environment_; }
    // Runs the program from now on in `class_folder` instead of the runner's
    // own folder, which keeps the key scripts, outputs and snapshots.
    void use_class_folder(std::filesystem::path class_folder) { class_folder_ = std::move(class_folder); }
    // The program's current directory: the class folder, or the runner's own.
    std::filesystem::path program_folder() const { return class_folder_.value_or(folder()); }
    // The spool folder the runner's settings file names, in the program's folder.
    std::filesystem::path spool_folder() const { return program_folder() / kSpoolFolder; }

    // Runs `velmorante --headless --keys <script> --snapshots <snapshots()>` plus extra options;
    // an expectation of the script that the run does not meet fails the test.
    RunResult run(const std::string& key_script, const std::vector<std::string>& extra = {}) const;
    // Runs `velmorante` with exactly these options, `standard_input` as its standard input.
    RunResult run_program(const std::vector<std::string>& options, const std::string& standard_input = "") const;
    Snapshot snapshot(const std::string& name) const;

private:
    ScratchFolder scratch_;
    std::filesystem::path program_ = VM_PROGRAM;
    std::optional<Account> account_;
    std::optional<std::filesystem::path> class_folder_;
    std::vector<std::string> environment_;
};

}  // namespace vm::test
