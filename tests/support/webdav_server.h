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

#include "support/local_server.h"
#include "support/scratch_folder.h"

namespace vm::test {

// What a test needs of a WebDAV server of its own with one class folder,
// /klasmap/3b/, and the accounts of WebdavServer.
class ClassFolderServer {
public:
    virtual ~ClassFolderServer() = default;
    // Whether it could start, and why not.
    bool available() const { return reason_.empty(); }
    const std::string& reason() const { return reason_; }
    // The class folder's URL, ending in "/".
    virtual std::string url() const = 0;
    // The class folder on the server's disk: a test puts files there as
    // the server's own.
    virtual std::filesystem::path folder() const = 0;
    virtual void put_file(const std::string& name, const std::string& contents) const = 0;

protected:
    std::string reason_;
};

class WebdavServer : public ClassFolderServer {
public:
    // Starts the server with these pupils' accounts beside the teacher's and
    // waits until it answers; `available()` tells whether it could start,
    // `reason()` why not.
    explicit WebdavServer(const std::vector<std::string>& pupils = {"piet", "klaas", "anna"});
    ~WebdavServer();
    WebdavServer(const WebdavServer&) = delete;
    WebdavServer& operator=(const WebdavServer&) = delete;

    static constexpr const char* kTeacher = "docent";
    static constexpr const char* kPageOrigin = "https://school.example";
    // The account's password ("wachtwoord-" and its name).
    static std::string password(const std::string& account) { return "wachtwoord-" + account; }
    std::string url() const override;
    std::filesystem::path folder() const override { return scratch_ / "klasmap"; }
    void put_file(const std::string& name, const std::string& contents) const override;
    // Stops the server and waits until it has ended.
    void stop();

private:
    ScratchFolder scratch_;
    LocalServer server_;
};

// An htpasswd file with the teacher's account and these pupils', each with its password().
void write_password_file(const std::filesystem::path& file, const std::vector<std::string>& pupils);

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
