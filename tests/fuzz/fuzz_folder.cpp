#include "fuzz/fuzz_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vm::fuzz {
namespace {

// A scratch folder is named "velmorante-fuzz-<pid>-XXXXXX" after the process
// that made it.
constexpr std::string_view kPrefix = "velmorante-fuzz-";

std::optional<pid_t> maker(std::string_view name) {
    if (name.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    name.remove_prefix(kPrefix.size());
    pid_t pid = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || pid <= 0 || end == name.data() + name.size() || *end != '-') return std::nullopt;
    return pid;
}

// Removes this account's scratch folders whose processes are gone: those a
// crash or a kill left behind.
void remove_abandoned(const std::filesystem::path& temporary) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(temporary, error), end; !error && it != end; it.increment(error)) {
        std::optional<pid_t> pid = maker(it->path().filename().string());
        struct stat st {};
        if (!pid || ::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        if (::kill(*pid, 0) == 0 || errno != ESRCH) continue;  // still running
        std::error_code ignored;
        std::filesystem::remove_all(it->path(), ignored);
    }
}

std::filesystem::path make_scratch_folder() {
    std::filesystem::path temporary = std::filesystem::temp_directory_path();
    remove_abandoned(temporary);
    std::string name = (temporary / (std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(name.data())) __builtin_trap();
    return name;
}

const pid_t kThisProcess = ::getpid();

void remove_scratch_folder() {
    if (::getpid() != kThisProcess) return;  // a forked child's exit leaves the folder to its parent
    std::error_code ignored;
    std::filesystem::remove_all(scratch_folder(), ignored);
}

// The folder the process was started in, as a descriptor to return to.
int starting_folder() {
    static const int folder = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    return folder;
}

}  // namespace

const std::filesystem::path& scratch_folder() {
    static const std::filesystem::path folder = make_scratch_folder();
    // Registered once the path is made, so it runs before the path is destroyed.
    static const bool removed_at_exit = std::atexit(remove_scratch_folder) == 0;
    (void)removed_at_exit;
    return folder;
}

InScratchFolder::InScratchFolder() {
    if (starting_folder() < 0 || ::chdir(scratch_folder().c_str()) != 0) __builtin_trap();
}

InScratchFolder::~InScratchFolder() {
    if (::fchdir(starting_folder()) != 0) __builtin_trap();
}

void lay_down(const char* file_name, const uint8_t* data, size_t size) {
    std::ofstream(scratch_folder() / file_name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace vm::fuzz

// libFuzzer writes a crashing input under its artifact prefix, by default in
// the current folder, which is the scratch folder while an input runs: the
// prefix becomes the starting folder, and an artifact path given relative
// becomes absolute, so that the input lands where the run was started.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<std::string> arguments;
    static std::vector<char*> pointers;
    if (*argc < 1) return 0;
    const std::string here = std::filesystem::current_path().string() + "/";
    arguments.assign(*argv, *argv + *argc);
    // First, so that a prefix given on the command line still wins.
    arguments.insert(arguments.begin() + 1, "-artifact_prefix=" + here);
    for (std::string& argument : arguments)
        for (std::string_view flag : {"-artifact_prefix=", "-exact_artifact_path="})
            if (argument.size() > flag.size() && argument.compare(0, flag.size(), flag) == 0 &&
                argument[flag.size()] != '/')
                argument.insert(flag.size(), here);
    pointers.clear();
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(arguments.size());
    *argv = pointers.data();
    return 0;
}
