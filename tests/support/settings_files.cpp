/*
 * Prepares class folders and settings files for tests, and runs the program on them under a time
 * limit. A TestClassFolder copies the built class files into a new folder below its runner's and
 * points the runner at it; the settings lines built here can then be laid down as a file with a
 * chosen owner and mode. A system call that fails during this setup throws through `check`. A run
 * leaves its output in files of the runner's folder, which are read back only when the program
 * ended in time.
 */
#include "support/settings_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "services/settings/password_hash.h"
#include "support/process.h"

namespace vm::test {
namespace {

void check(bool done, const std::string& what) {
    if (!done) throw std::runtime_error("cannot " + what);
}

}  // namespace

TestClassFolder::TestClassFolder() {
    std::filesystem::create_directory(path());
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VM_BUILD_DIR) / "class-files"))
        std::filesystem::copy_file(entry.path(), path() / entry.path().filename());
    runner.use_class_folder(path());
}

std::string access_name_setting(const std::string& name) {
    // At the cost earlier versions wrote: quick to check, and still taken.
    return "teacher_access_name = " + hash_password_at(name, kInteractiveCost) + "\n";
}

std::string printing_to(const std::filesystem::path& mark) {
    return "printer = command:cat > " + shell_quote(mark.string()) + "\nprinter_format = text\n";
}

std::string print_as_teacher(const std::string& name) { return "3" + name + "<enter>J<snap menu>254"; }

bool shows_teacher_menu(const Runner& runner) {
    return runner.snapshot("menu").rows.at(1).find("LERAARMODULE") != std::string::npos;
}

void lay_settings_file(const std::filesystem::path& path, const std::string& text, uid_t owner, mode_t mode) {
    // O_EXCL makes a path that already exists an error. The file starts at 0600 and gets its owner
    // and then its mode through the descriptor: fchmod is not subject to the umask, and a change
    // of owner can clear set-id bits, so the mode goes last. Group -1 leaves the group as it is.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    check(fd >= 0, "create " + path.string());
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                   ::fchown(fd, owner, static_cast<gid_t>(-1)) == 0 && ::fchmod(fd, mode) == 0;
    ::close(fd);
    check(written, "lay down " + path.string());
}

void set_folder(const std::filesystem::path& folder, uid_t owner, mode_t mode) {
    check(::chown(folder.c_str(), owner, static_cast<gid_t>(-1)) == 0 && ::chmod(folder.c_str(), mode) == 0,
          "set up " + folder.string());
}

std::optional<RunResult> run_within(const Runner& runner, const std::string& key_script, std::chrono::seconds limit) {
    runner.write_file("keys.txt", key_script);
    auto open_here = [&](const char* name, int flags) {
        int fd = ::open((runner.folder() / name).c_str(), flags | O_CLOEXEC, 0644);
        check(fd >= 0, std::string("open ") + name);
        return fd;
    };
    Launch launch;
    launch.argv = {VM_PROGRAM, "--headless", "--keys", (runner.folder() / "keys.txt").string(), "--snapshots",
                   runner.snapshots().string()};
    launch.folder = runner.program_folder();
    launch.environment = runner.environment();
    launch.descriptors = {::open("/dev/null", O_RDONLY | O_CLOEXEC),
                          open_here("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC),
                          open_here("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC), -1};
    // Declared outside the block so that it outlives the Process, which is destroyed before the
    // output files are read.
    std::optional<int> status;
    {
        Process program(launch);
        // These are the parent's own copies, opened above for the launch; the fourth entry is -1
        // and has nothing to close.
        for (int i = 0; i < 3; ++i) ::close(launch.descriptors[static_cast<size_t>(i)]);
        status = program.wait_for_exit(limit);
    }
    if (!status) return std::nullopt;
    RunResult result;
    result.status = *status;
    result.standard_output = read_file(runner.folder() / "stdout.txt");
    result.standard_error = read_file(runner.folder() / "stderr.txt");
    return result;
}

std::string screen_text(const Snapshot& snapshot) {
    std::string text;
    for (const std::string& row : snapshot.rows) {
        size_t first = row.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        if (!text.empty()) text += ' ';
        // For "  Type het  " first is 2 and the last non-blank is at 9, so 9 + 1 - 2 = 8
        // characters are kept.
        text += row.substr(first, row.find_last_not_of(' ') + 1 - first);
    }
    return text;
}

}  // namespace vm::test
