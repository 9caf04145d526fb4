#include "services/printer/command_backend.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "services/recovery/basic_error.h"
#include "services/printer/job_document.h"
#include "services/screen/translation.h"
#include "services/files/posix_io.h"

extern char** environ;

namespace vm {
namespace {

// The job as an unnamed file in memory, read from its start: the command's
// standard input. A command that stops reading early cannot stall us.
UniqueFd job_input(std::string_view job) {
    try {
        UniqueFd input(::memfd_create("velmorante-printer-job", MFD_CLOEXEC));
        if (!input) throw_errno("memfd_create");
        write_all(input.get(), job);
        if (::lseek(input.get(), 0, SEEK_SET) != 0) throw_errno("lseek");
        return input;
    } catch (const std::system_error&) {
        throw BasicError(kDeviceFault);
    }
}

// The shell's status for a command it could not find or run.
bool not_started(int status) {
    return WIFEXITED(status) && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127);
}

// The command and how it failed, for the printer's message.
std::string failure(const std::string& command, int status) {
    Fields named = {{"command", command}};
    if (not_started(status)) return filled(_("Print command {command}: it cannot be started."), named);
    if (WIFSIGNALED(status)) {
        named.emplace_back("signal", std::to_string(WTERMSIG(status)));
        return filled(_("Print command {command}: stopped by signal {signal}."), named);
    }
    named.emplace_back("status", std::to_string(WEXITSTATUS(status)));
    return filled(_("Print command {command}: it ended with status {status}."), named);
}

}  // namespace

void CommandBackend::finish(const PrinterJob& job) {
    UniqueFd input = job_input(job_document(job, format_));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.get(), STDIN_FILENO);
    // What the command says on its standard output ("request id is ...")
    // would land on the terminal the courseware may be drawn on; its errors
    // still go to the courseware's standard error, for whoever looks into a
    // printer that fails.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char shell[] = "/bin/sh";
    char option[] = "-c";
    char* argv[] = {shell, option, command_.data(), nullptr};
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, shell, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw BasicError(kDeviceTimeout, failure(command_, 127 << 8));

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) throw BasicError(kDeviceFault);
    if (not_started(status)) throw BasicError(kDeviceTimeout, failure(command_, status));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw BasicError(kDeviceFault, failure(command_, status));
}

}  // namespace vm
