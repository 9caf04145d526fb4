#pragma once
// A child process for tests that drive real programs (an X server, the
// courseware in its window or on a terminal): started with its own folder,
// environment, file descriptors and, for tests run as root, the account
// it runs as; always killed when the test is done.
#include <sys/types.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vm::test {

// The user, groups and umask a child takes on before it does anything else,
// as a login of that account would give it. The ids need no user entry.
struct Account {
    uid_t user;
    gid_t group;                // the primary group
    std::vector<gid_t> groups;  // the supplementary groups
    mode_t umask = 022;
};

// Makes the calling process that account: only system calls, so a child
// may call it between fork and exec. False when it could not (not root).
bool become(const Account& account);

// What `body` returns (0 to 254), run in a child process that has become
// `account`; -1 when the child could not become it.
int in_account(const Account& account, const std::function<int()>& body);

struct Launch {
    std::vector<std::string> argv;
    std::filesystem::path folder = ".";
    // "NAME=value" sets NAME, a bare "NAME" removes it; the rest is inherited,
    // but for the school's language, LC_ALL=C.UTF-8 and LANGUAGE=nl, which
    // these change too.
    std::vector<std::string> environment;
    // What the child gets as descriptors 0 to 3; -1 keeps 0 to 2 and gives no 3.
    std::array<int, 4> descriptors = {-1, -1, -1, -1};
    // Descriptor 0 is a terminal: make it the child's controlling terminal.
    bool own_terminal = false;
    // The account the child runs as; none: the test's own.
    std::optional<Account> account;
};

class Process {
public:
    explicit Process(const Launch& launch);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    // The exit status once the process has ended within `timeout` (-1 when a
    // signal ended it); nothing while it still runs.
    std::optional<int> wait_for_exit(std::chrono::milliseconds timeout);
    // The processor time the process has used so far, all its threads together.
    double cpu_seconds() const;

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace vm::test
