/*
 * Runs lighttpd over a class folder in a scratch folder for as long as the object lives. The
 * constructor lays out the folders and the password file and leaves the start and the choice of
 * port to start_local_server. When the server is not installed or ends at its start, reason_ says
 * why.
 */
#include "support/lockless_webdav_server.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "support/local_server.h"
#include "support/runner.h"

namespace vm::test {
namespace {

constexpr const char* kLighttpd = "/usr/sbin/lighttpd";
constexpr const char* kWebdavModule = "/usr/lib/lighttpd/mod_webdav.so";

}  // namespace

LocklessWebdavServer::LocklessWebdavServer(const std::vector<std::string>& pupils) {
    // Returning here leaves server_ without a process, which stop() and the destructor accept.
    if (::access(kLighttpd, X_OK) != 0 || ::access(kWebdavModule, R_OK) != 0) {
        reason_ = std::string("no ") + kLighttpd + " with " + kWebdavModule + " (Debian's lighttpd and lighttpd-mod-webdav)";
        return;
    }
    const std::filesystem::path& top = scratch_.path();
    std::filesystem::create_directories(folder());
    std::filesystem::create_directory(top / "upload");
    write_password_file(top / "passwd", pupils);
    LocalServerStart start;
    start.name = "lighttpd";
    start.folder = top;
    // Called once for each attempt, so the configuration is written anew with the port being
    // tried. The captured references last long enough, because the start is over before the
    // constructor returns.
    start.command = [&](int port) -> std::vector<std::string> {
        scratch_.write("lighttpd.conf", filled_template("tests/support/klasmap-lighttpd.conf",
                                                        {{"@TOP@", top.string()},
                                                         {"@PORT@", std::to_string(port)},
                                                         {"@PAGE_ORIGIN@", WebdavServer::kPageOrigin}}));
        return {kLighttpd, "-D", "-f", (top / "lighttpd.conf").string()};
    };
    start.log = top / "error.log";
    start.refused_configuration = "configfile.c";
    server_ = start_local_server(start);
    reason_ = server_.reason;
}

LocklessWebdavServer::~LocklessWebdavServer() { stop(); }

void LocklessWebdavServer::stop() { server_.stop(); }

std::string LocklessWebdavServer::url() const { return "http://127.0.0.1:" + std::to_string(server_.port) + "/klasmap/3b/"; }

// Writes straight to the disk, past the server, so no request for it shows up in the access log.
// The path must stay the one folder() gives.
void LocklessWebdavServer::put_file(const std::string& name, const std::string& contents) const {
    scratch_.write("www/klasmap/3b/" + name, contents);
}

std::vector<std::string> LocklessWebdavServer::requests() const {
    std::vector<std::string> lines;
    std::ifstream log(scratch_ / "access.log");
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
}

}  // namespace vm::test
