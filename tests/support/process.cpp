#include "support/process.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/program_for_accounts.h"

extern char** environ;

namespace vm::test {
namespace {

// Every child speaks the school's language, on a locale that every Debian
// machine has (C.UTF-8 lets LANGUAGE choose, where C would not), whatever
// the environment the tests run in; a launch may choose another.
const std::vector<std::string> kSchoolLanguage = {"LC_ALL=C.UTF-8", "LANGUAGE=nl"};

std::vector<std::string> child_environment(const std::vector<std::string>& launch_changes) {
    auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> changes = kSchoolLanguage;
    for (const std::string& c : launch_changes) {
        std::erase_if(changes, [&](const std::string& earlier) { return name_of(earlier) == name_of(c); });
        changes.push_back(c);
    }
    std::vector<std::string> env;
    auto changed = [&](const std::string& entry) {
        for (const std::string& c : changes)
            if (name_of(c) == name_of(entry)) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!changed(*e)) env.emplace_back(*e);
    for (const std::string& c : changes)
        if (c.find('=') != std::string::npos) env.push_back(c);
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

}  // namespace

bool become(const Account& account) {
    ::umask(account.umask);
    return ::setgroups(account.groups.size(), account.groups.data()) == 0 &&
           ::setresgid(account.group, account.group, account.group) == 0 &&
           ::setresuid(account.user, account.user, account.user) == 0;
}

int in_account(const Account& account, const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) _exit(become(account) ? body() : 0xff);
    int raw = 0;
    if (waitpid(pid, &raw, 0) != pid || !WIFEXITED(raw)) throw std::runtime_error("the account's child failed");
    return WEXITSTATUS(raw) == 0xff ? -1 : WEXITSTATUS(raw);
}

Process::Process(const Launch& launch) {
    // Everything the child needs is made before the fork: after it, only system calls.
    std::vector<std::string> argv = launch.argv;
    if (launch.account && !argv.empty() && argv[0] == VM_PROGRAM) argv[0] = program_for_accounts();
    std::vector<std::string> env = child_environment(launch.environment);
    std::vector<char*> argv_p = pointers(argv);
    std::vector<char*> env_p = pointers(env);
    std::string folder = launch.folder.string();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        if (launch.account && !become(*launch.account)) _exit(125);
        // After the account: a change of ids clears the parent-death signal.
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // gone with the test, even when the test is killed
        if (launch.own_terminal) {
            setsid();
            ioctl(launch.descriptors[0], TIOCSCTTY, 0);
        }
        for (int fd = 0; fd < 4; ++fd)
            if (launch.descriptors[fd] >= 0) dup2(launch.descriptors[fd], fd);
        if (chdir(folder.c_str()) != 0) _exit(126);
        execvpe(argv_p[0], argv_p.data(), env_p.data());
        _exit(127);
    }
}

Process::~Process() {
    if (status_) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

std::optional<int> Process::wait_for_exit(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!status_) {
        int raw = 0;
        if (waitpid(pid_, &raw, WNOHANG) == pid_) {
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        } else if (std::chrono::steady_clock::now() >= deadline) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    return status_;
}

double Process::cpu_seconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    // The fields after the command name, which is in parentheses: utime and stime are the 12th and 13th.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 0; i < 11; ++i) fields >> field;
    long user = 0;
    long system = 0;
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace vm::test
