#pragma once
// An Apache WebDAV server of the test's own: apache2 in the foreground on
// 127.0.0.1 and a free port, its configuration, logs, lock database and one
// class folder in a scratch folder. The class folder's rules are those of
// docs/webdav/klasmap-apache.conf, filled in, with the CORS headers of
// klasmap-apache-cors.conf for a page at kPageOrigin; the accounts are a teacher's
// and some pupils', each with a password of its own.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/scratch_folder.h"

namespace vm::test {

class WebdavServer {
public:
    // Starts the server with these pupils' accounts beside the teacher's and
    // waits until it answers; `available()` tells whether it could start,
    // `reason()` why not.
    explicit WebdavServer(const std::vector<std::string>& pupils = {"piet", "klaas", "anna"});
    ~WebdavServer();
    WebdavServer(const WebdavServer&) = delete;
    WebdavServer& operator=(const WebdavServer&) = delete;

    bool available() const { return reason_.empty(); }
    const std::string& reason() const { return reason_; }

    static constexpr const char* kTeacher = "docent";
    static constexpr const char* kPageOrigin = "https://school.example";
    // The account's password ("wachtwoord-" and its name).
    static std::string password(const std::string& account) { return "wachtwoord-" + account; }
    // The class folder's URL, ending in "/".
    std::string url() const;
    // The class folder on the server's disk: a test puts files there as
    // the server's own.
    std::filesystem::path folder() const { return scratch_ / "klasmap"; }
    void put_file(const std::string& name, const std::string& contents) const;
    // Stops the server and waits until it has ended.
    void stop();

private:
    ScratchFolder scratch_;
    std::unique_ptr<Process> apache_;
    int port_ = 0;
    std::string reason_;
};

struct HttpAnswer {
    long status = 0;  // 0: no answer
    std::string body;
    std::string headers;
    std::string error;  // libcurl's words when there was no answer
};

// One request as `account` (empty: none), with these extra header lines
// ("Lock-Token: <...>") and this body; bounded to 30 s.
HttpAnswer http_request(const std::string& method, const std::string& url, const std::string& account,
                        const std::vector<std::string>& headers = {}, const std::string& body = "");

}  // namespace vm::test
