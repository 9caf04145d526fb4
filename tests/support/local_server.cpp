/*
 * Starts a server on a loopback port and returns once it takes connections. Each attempt picks a
 * port, asks the caller for the command that fits it, launches that with its output in a file, and
 * polls until a connection is taken or the process ends. A port lost to another program leads to a
 * new attempt; a refused configuration or a long silence throws, and other early ends are returned
 * as a reason without a process.
 */
#include "support/local_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <signal.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "support/runner.h"

namespace vm::test {
namespace {

constexpr int kAttempts = 5;

// A port nobody listens on now; the server may still lose it to another
// program before it binds it, and the start is then tried again.
int free_port() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is still 0 here, which lets the kernel choose a free one; getsockname then tells
    // which.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("no free port on 127.0.0.1");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace

std::string filled_template(const std::string& source_file, const std::vector<std::pair<std::string, std::string>>& names) {
    std::string text = read_file(std::filesystem::path(VM_SOURCE_DIR) / source_file);
    // The search resumes behind the inserted value, so a value that contains its own name is not
    // replaced again. Names are handled in list order, so a value holding a later name does get
    // that one filled in.
    for (const auto& [from, to] : names)
        for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
    return text;
}

bool accepts(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// Does nothing when no server runs, so it may be called twice.
void LocalServer::stop() {
    if (!process) return;
    ::kill(process->pid(), SIGTERM);
    process->wait_for_exit(kServerPatience);
    process.reset();
}

LocalServer start_local_server(const LocalServerStart& start) {
    LocalServer server;
    const std::filesystem::path output_file = start.folder / (start.name + ".out");
    auto said = [&] { return last_lines(output_file) + last_lines(start.log); };
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        server.port = free_port();
        Launch launch;
        launch.argv = start.command(server.port);
        launch.folder = start.folder;
        int output = ::open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (output < 0) throw std::runtime_error("cannot write " + output_file.string());
        launch.descriptors = {-1, output, output, -1};
        server.process = std::make_unique<Process>(launch);
        ::close(output);
        auto give_up = std::chrono::steady_clock::now() + kServerPatience;
        while (!accepts(server.port)) {
            if (server.process->wait_for_exit(std::chrono::milliseconds(0))) break;
            if (std::chrono::steady_clock::now() > give_up)
                throw std::runtime_error(start.name + " did not answer within " +
                                         std::to_string(kServerPatience.count()) + " s:\n" + said());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A taken connection is no proof by itself: another program may have won the port and
        // answered while this server ended. Only a process that is still running counts as
        // started.
        if (!server.process->wait_for_exit(std::chrono::milliseconds(0))) return server;
        std::string words = said();
        server.process.reset();
        if (words.find(start.refused_configuration) != std::string::npos)
            throw std::runtime_error(start.name + " refuses the configuration:\n" + words);
        // Only a taken port is worth another attempt, with a new number; any other cause goes back
        // to the caller as the reason.
        if (words.find("Address already in use") == std::string::npos) {
            server.reason = start.name + " ended at its start:\n" + words;
            return server;
        }
    }
    server.reason = start.name + " found no free port";
    return server;
}

}  // namespace vm::test
