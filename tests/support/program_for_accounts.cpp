/*
 * Finds a path by which other accounts can run the program. The build's own path is used when its
 * permission bits let others through; otherwise the program and its companion folders are copied
 * under the temporary folder, opened up for reading, and removed when the test process exits.
 */
#include "support/program_for_accounts.h"

#include <sys/stat.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace vm::test {
namespace {

// What the build's program finds beside it: the class files and the catalogues.
constexpr const char* kBesideTheProgram[] = {"class-files", "locale"};

bool others_may_pass(const std::filesystem::path& program) {
    struct stat st {};
    if (::stat(program.c_str(), &st) != 0 || !(st.st_mode & S_IXOTH)) return false;
    // One closed folder anywhere on the way up to the root is enough to keep others out, whatever
    // the program's own bits say.
    for (std::filesystem::path folder = program.parent_path();; folder = folder.parent_path()) {
        if (::stat(folder.c_str(), &st) != 0 || !(st.st_mode & S_IXOTH)) return false;
        if (folder == folder.root_path()) return true;
    }
}

// Kept outside the functions because an atexit handler takes no arguments.
std::filesystem::path copy_folder;

void remove_copy() {
    std::error_code ignored;
    std::filesystem::remove_all(copy_folder, ignored);
}

std::filesystem::path copied_program() {
    std::string name = (std::filesystem::temp_directory_path() / "velmorante-program-XXXXXX").string();
    if (!::mkdtemp(name.data())) throw std::runtime_error("no folder for the program's copy");
    copy_folder = name;
    // Children that leave by _exit run no such handlers, so they do not delete the copy while the
    // test still needs it.
    std::atexit(remove_copy);
    // mkdtemp makes the folder 0700, which would shut the accounts out again.
    std::filesystem::permissions(copy_folder, std::filesystem::perms(0755));
    const std::filesystem::path build = std::filesystem::path(VM_PROGRAM).parent_path();
    std::filesystem::copy_file(VM_PROGRAM, copy_folder / "velmorante");
    std::filesystem::permissions(copy_folder / "velmorante", std::filesystem::perms(0755));
    for (const char* beside : kBesideTheProgram)
        if (std::filesystem::exists(build / beside))
            std::filesystem::copy(build / beside, copy_folder / beside, std::filesystem::copy_options::recursive);
    // The bits are added to those already there: a folder of 0700 becomes 0755 and a file of 0600
    // becomes 0644.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(copy_folder))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::others_read | std::filesystem::perms::group_read |
                                                       (entry.is_directory() ? std::filesystem::perms(0111)
                                                                             : std::filesystem::perms::none),
                                     std::filesystem::perm_options::add);
    return copy_folder / "velmorante";
}

}  // namespace

std::filesystem::path program_for_accounts() {
    // The choice is made on the first call and kept, so later calls make no second copy.
    static const std::filesystem::path program = others_may_pass(VM_PROGRAM) ? std::filesystem::path(VM_PROGRAM)
                                                                             : copied_program();
    return program;
}

}  // namespace vm::test
