#include "support/webdav_server.h"

#include <arpa/inet.h>
#include <signal.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "support/pdf_printout.h"
#include "support/runner.h"

namespace vm::test {
namespace {

constexpr const char* kApache = "/usr/sbin/apache2";
constexpr const char* kHtpasswd = "/usr/bin/htpasswd";
constexpr const char* kModules = "/usr/lib/apache2/modules/";
constexpr const char* kUrlPath = "/klasmap/3b";
// Far beyond what apache2 takes to start on a loaded machine; the wait ends
// as soon as it answers.
constexpr auto kPatience = std::chrono::seconds(60);
// The account the server's children run as when the test is root (apache2
// will not serve as root): nobody, who owns the server's writable folders.
constexpr uid_t kServerAccount = 65534;

// A port nobody listens on now; the server may still lose it to another
// program before it binds it, and the start is then tried again.
int free_port() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("no free port on 127.0.0.1");
    }
    ::close(fd);
    return ntohs(address.sin_port);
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

void replace_all(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
}

// The school's configuration of the README with this server's names.
std::string class_folder_conf(const std::filesystem::path& top) {
    std::filesystem::path docs = std::filesystem::path(VM_SOURCE_DIR) / "docs/webdav";
    std::string conf = read_file(docs / "klasmap-apache.conf") + read_file(docs / "klasmap-apache-cors.conf");
    replace_all(conf, "@URL_PATH@", kUrlPath);
    replace_all(conf, "@FOLDER@", (top / "klasmap").string());
    replace_all(conf, "@LOCK_DB@", (top / "dav/lockdb").string());
    replace_all(conf, "@PASSWORDS@", (top / "passwd").string());
    replace_all(conf, "@TEACHER@", WebdavServer::kTeacher);
    replace_all(conf, "@PAGE_ORIGIN@", WebdavServer::kPageOrigin);
    return conf;
}

// What a Debian server's apache2.conf gives: the modules, one address,
// the logs and run files in the scratch folder.
std::string server_conf(const std::filesystem::path& top, int port) {
    std::string conf = "ServerRoot " + top.string() + "\nServerName 127.0.0.1\nListen 127.0.0.1:" +
                       std::to_string(port) + "\nPidFile " + (top / "run/apache2.pid").string() +
                       "\nDefaultRuntimeDir " + (top / "run").string() + "\nErrorLog " +
                       (top / "error.log").string() + "\nLogLevel warn\n";
    for (const char* module : {"mpm_event", "authn_core", "authn_file", "authz_core", "authz_user", "auth_basic",
                               "alias", "dir", "dav", "dav_fs", "headers"})
        conf += std::string("LoadModule ") + module + "_module " + kModules + "mod_" + module + ".so\n";
    conf += "StartServers 1\nServerLimit 2\nThreadsPerChild 25\nMaxRequestWorkers 50\n";
    if (::geteuid() == 0) conf += "User #" + std::to_string(kServerAccount) + "\nGroup #" + std::to_string(kServerAccount) + "\n";
    return conf + "Include " + (top / "klasmap.conf").string() + "\n";
}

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
    std::vector<std::string> accounts = pupils;
    accounts.insert(accounts.begin(), kTeacher);
    for (size_t i = 0; i < accounts.size(); ++i)
        command_output(std::string(kHtpasswd) + (i == 0 ? " -c" : "") + " -b -B -C 4 " + shell_quote((top / "passwd").string()) +
                       " " + shell_quote(accounts[i]) + " " + shell_quote(password(accounts[i])));
    scratch_.write("klasmap.conf", class_folder_conf(top));
    if (::geteuid() == 0) {
        std::filesystem::permissions(top, std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
        for (const char* folder : {"klasmap", "dav"})
            if (::chown((top / folder).c_str(), kServerAccount, kServerAccount) != 0)
                throw std::runtime_error("cannot give the server its folders");
    }
    for (int attempt = 0; attempt < 5; ++attempt) {
        port_ = free_port();
        scratch_.write("apache2.conf", server_conf(top, port_));
        int output = ::open((top / "apache2.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        Launch launch;
        launch.argv = {kApache, "-DFOREGROUND", "-d", top.string(), "-f", (top / "apache2.conf").string()};
        launch.folder = top;
        launch.descriptors = {-1, output, output, -1};
        apache_ = std::make_unique<Process>(launch);
        ::close(output);
        auto give_up = std::chrono::steady_clock::now() + kPatience;
        while (!accepts(port_)) {
            if (apache_->wait_for_exit(std::chrono::milliseconds(0))) break;
            if (std::chrono::steady_clock::now() > give_up) throw std::runtime_error("apache2 did not answer in time");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!apache_->wait_for_exit(std::chrono::milliseconds(0))) return;
        std::string said = last_lines(top / "apache2.out") + last_lines(top / "error.log");
        apache_.reset();
        // A configuration apache2 does not take is a fault of the configuration, not of the machine.
        if (said.find("Syntax error") != std::string::npos) throw std::runtime_error("apache2 refuses the configuration:\n" + said);
        if (said.find("Address already in use") == std::string::npos) {
            reason_ = "apache2 ended at its start:\n" + said;
            return;
        }
    }
    reason_ = "apache2 found no free port";
}

WebdavServer::~WebdavServer() { stop(); }

void WebdavServer::stop() {
    if (!apache_) return;
    ::kill(apache_->pid(), SIGTERM);  // apache2 ends its children itself
    apache_->wait_for_exit(kPatience);
    apache_.reset();
}

std::string WebdavServer::url() const { return "http://127.0.0.1:" + std::to_string(port_) + kUrlPath + "/"; }

void WebdavServer::put_file(const std::string& name, const std::string& contents) const {
    scratch_.write("klasmap/" + name, contents);
    if (::geteuid() == 0 && ::chown((folder() / name).c_str(), kServerAccount, kServerAccount) != 0)
        throw std::runtime_error("cannot give the server " + name);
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
    if (method == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (!account.empty()) curl_easy_setopt(curl, CURLOPT_USERPWD, user.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, lines);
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
    if (code == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    else
        answer.error = curl_easy_strerror(code);
    curl_slist_free_all(lines);
    curl_easy_cleanup(curl);
    return answer;
}

}  // namespace vm::test
