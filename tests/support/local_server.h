#pragma once
// A server of the test's own (apache2, lighttpd) on 127.0.0.1 and a port
// that was free a moment before it started: started, and waited for until it
// takes connections, within a bound.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/process.h"

namespace vm::test {

// Far beyond what a server takes to start on a loaded machine; the wait ends
// as soon as it answers.
inline constexpr auto kServerPatience = std::chrono::seconds(60);

struct LocalServerStart {
    std::string name;  // "apache2", for the messages
    // Its current folder, where its standard output and error go (NAME.out).
    std::filesystem::path folder;
    // The server's command for that port (its configuration written first).
    std::function<std::vector<std::string>(int port)> command;
    // Its error log, shown with its output when it ends or does not answer.
    std::filesystem::path log;
    // Words it says when its configuration is wrong: a fault of the test, not of the machine.
    std::string refused_configuration;
};

struct LocalServer {
    std::unique_ptr<Process> process;  // none when it could not start or has been stopped
    int port = 0;
    std::string reason;  // why it could not start
    // Ends the server (SIGTERM: it ends its children and writes out its logs itself) and waits until it has.
    void stop();
};

// Starts the server until it takes connections on its port, a new port when
// another program took the first; throws when it refuses its configuration
// or does not answer within kServerPatience.
LocalServer start_local_server(const LocalServerStart& start);

// A file of the source tree (a configuration) with each name ("@PORT@") replaced by its value.
std::string filled_template(const std::string& source_file, const std::vector<std::pair<std::string, std::string>>& names);

// Whether a connection to 127.0.0.1:`port` is taken.
bool accepts(int port);

}  // namespace vm::test
