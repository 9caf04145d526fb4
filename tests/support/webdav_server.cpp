/*
 * Runs an apache2 of the test's own over a scratch folder and sends it HTTP requests through
 * libcurl. The constructor lays out the folders, password file and class folder rules, then hands
 * start_local_server a command that writes the main configuration for the port it is given.
 * Whatever keeps the server from starting ends up in `reason_`, which is empty for a running one.
 * As root, the test gives the server's writable folders and the files put there to the account the
 * server runs as. The password file and the requests both take passwords from
 * WebdavServer::password, so they agree.
 */
#include "support/webdav_server.h"

#include <curl/curl.h>
#include <unistd.h>

#include <stdexcept>

#include "support/local_server.h"
#include "support/pdf_printout.h"
#include "support/runner.h"

namespace vm::test {
namespace {

constexpr const char* kApache = "/usr/sbin/apache2";
constexpr const char* kHtpasswd = "/usr/bin/htpasswd";
constexpr const char* kModules = "/usr/lib/apache2/modules";
constexpr const char* kUrlPath = "/klasmap/3b";
// The account the server's children run as when the test is root (apache2
// will not serve as root): nobody, who owns the server's writable folders.
constexpr uid_t kServerAccount = 65534;

// The school's configuration of the README with this server's names, and the server around it.
std::string class_folder_conf(const std::filesystem::path& top) {
    std::vector<std::pair<std::string, std::string>> names = {
        {"@URL_PATH@", kUrlPath},
        {"@FOLDER@", (top / "klasmap").string()},
        {"@LOCK_DB@", (top / "dav/lockdb").string()},
        {"@PASSWORDS@", (top / "passwd").string()},
        {"@TEACHER@", WebdavServer::kTeacher},
        {"@PAGE_ORIGIN@", WebdavServer::kPageOrigin}};
    return filled_template("docs/webdav/klasmap-apache.conf", names) + filled_template("docs/webdav/klasmap-apache-cors.conf", names);
}

std::string server_conf(const std::filesystem::path& top, int port) {
    std::string account = "User #" + std::to_string(kServerAccount) + "\nGroup #" + std::to_string(kServerAccount);
    // Only a server started as root can change its account, so the User and Group lines ("User
    // #65534", "Group #65534") are filled in for root alone; otherwise the placeholder becomes
    // empty and the server keeps the test's own account.
    return filled_template("tests/support/webdav-apache-server.conf", {{"@ACCOUNT@", ::geteuid() == 0 ? account : ""},
                                                                       {"@TOP@", top.string()},
                                                                       {"@PORT@", std::to_string(port)},
                                                                       {"@MODULES@", kModules}});
}

// libcurl's callback for both body and headers. The data has no terminating null, so its length is
// size * count; returning any other number would make libcurl abort the transfer.
size_t append(char* data, size_t size, size_t count, void* text) {
    static_cast<std::string*>(text)->append(data, size * count);
    return size * count;
}

}  // namespace

WebdavServer::WebdavServer(const std::vector<std::string>& pupils) {
    for (const char* program : {kApache, kHtpasswd})
        if (::access(program, X_OK) != 0) {
            reason_ = std::string("no ") + program + " (Debian's apache2 and apache2-utils)";
            return;
        }
    const std::filesystem::path& top = scratch_.path();
    for (const char* folder : {"klasmap", "dav", "run"}) std::filesystem::create_directory(top / folder);
    write_password_file(top / "passwd", pupils);
    scratch_.write("klasmap.conf", class_folder_conf(top));
    if (::geteuid() == 0) {
        // Mode 0701: the server's account can pass through the scratch folder to the folders
        // below, but cannot list it.
        std::filesystem::permissions(top, std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
        for (const char* folder : {"klasmap", "dav"})
            if (::chown((top / folder).c_str(), kServerAccount, kServerAccount) != 0)
                throw std::runtime_error("cannot give the server its folders");
    }
    LocalServerStart start;
    start.name = "apache2";
    start.folder = top;
    start.command = [&](int port) -> std::vector<std::string> {
        // The port is known only when the command is asked for, so the configuration is written
        // here, before the apache2 that reads it is launched.
        scratch_.write("apache2.conf", server_conf(top, port));
        return {kApache, "-DFOREGROUND", "-d", top.string(), "-f", (top / "apache2.conf").string()};
    };
    start.log = top / "error.log";
    start.refused_configuration = "Syntax error";
    server_ = start_local_server(start);
    reason_ = server_.reason;
}

WebdavServer::~WebdavServer() { stop(); }

void WebdavServer::stop() { server_.stop(); }

std::string WebdavServer::url() const { return "http://127.0.0.1:" + std::to_string(server_.port) + kUrlPath + "/"; }

void WebdavServer::put_file(const std::string& name, const std::string& contents) const {
    scratch_.write("klasmap/" + name, contents);
    // A file written by root would belong to root, and the server's account could not write to it;
    // the owner is changed to match the folder's.
    if (::geteuid() == 0 && ::chown((folder() / name).c_str(), kServerAccount, kServerAccount) != 0)
        throw std::runtime_error("cannot give the server " + name);
}

void write_password_file(const std::filesystem::path& file, const std::vector<std::string>& pupils) {
    std::vector<std::string> accounts = pupils;
    accounts.insert(accounts.begin(), WebdavServer::kTeacher);
    // -c creates the file anew, so it goes with the first account, the teacher's, only; on a later
    // one it would wipe the accounts before it. -b takes the password from the command line, and
    // -B -C 4 asks for bcrypt at its lowest cost, which keeps the setup quick.
    for (size_t i = 0; i < accounts.size(); ++i)
        command_output(std::string(kHtpasswd) + (i == 0 ? " -c" : "") + " -b -B -C 4 " + shell_quote(file.string()) + " " +
                       shell_quote(accounts[i]) + " " + shell_quote(WebdavServer::password(accounts[i])));
}

HttpAnswer http_request(const std::string& method, const std::string& url, const std::string& account,
                        const std::vector<std::string>& headers, const std::string& body) {
    HttpAnswer answer;
    CURL* curl = curl_easy_init();
    curl_slist* lines = nullptr;
    for (const std::string& line : headers) lines = curl_slist_append(lines, line.c_str());
    std::string user = account + ":" + WebdavServer::password(account);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    // Without this libcurl would wait for a body that an answer to HEAD does not have.
    if (method == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (!account.empty()) curl_easy_setopt(curl, CURLOPT_USERPWD, user.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, lines);
    // A PUT with an empty body still goes through here, so that it is sent with a length of 0.
    // POSTFIELDS does not copy the data, so `body` has to last until the request is done; the
    // method name set above replaces the POST this option implies.
    if (!body.empty() || method == "PUT") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, append);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer.headers);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    CURLcode code = curl_easy_perform(curl);
    // An HTTP error such as 404 is still CURLE_OK and gives its status. On a failed transfer the
    // status stays 0, though part of the headers or body may already have been stored.
    if (code == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    else
        answer.error = curl_easy_strerror(code);
    curl_slist_free_all(lines);
    curl_easy_cleanup(curl);
    return answer;
}

}  // namespace vm::test
