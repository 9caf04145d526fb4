/*
 * Runs a private cupsd for the tests and reads back the jobs it printed. The constructor writes
 * the configuration, starts the process, waits for its socket and only then points the environment
 * and libcups at it; the destructor turns the clients back. Queue changes go through admin as
 * shell commands, while finished_jobs asks over the socket and takes the documents from the spool
 * folder. SilentScheduler stands apart: it only listens, for tests of a scheduler that gives no
 * answer.
 */
#include "support/cups_scheduler.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <utility>

#include "support/pdf_printout.h"
#include "support/runner.h"

namespace vm::test {
namespace {

constexpr const char* kCupsd = "/usr/sbin/cupsd";
// Far beyond what a scheduler takes to start or to finish a job of a raw
// queue, even on a loaded machine; each wait ends as soon as it is done.
constexpr auto kPatience = std::chrono::seconds(60);

// One domain socket and nothing else to listen on, every client allowed,
// and each job's document kept in the spool after it is printed.
std::string cupsd_conf(const std::filesystem::path& socket) {
    return "Listen " + socket.string() +
           "\n"
           "LogLevel info\n"
           "Browsing No\n"
           "WebInterface No\n"
           "DefaultAuthType None\n"
           "PreserveJobFiles Yes\n"
           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
           "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
}

// Every folder and file the scheduler writes, inside the scratch folder.
std::string cups_files_conf(const std::filesystem::path& top) {
    std::string conf;
    for (auto [key, place] : {std::pair{"ServerRoot", "root"}, {"RequestRoot", "spool"}, {"CacheDir", "cache"},
                              {"StateDir", "state"}, {"TempDir", "tmp"}, {"AccessLog", "log/access_log"},
                              {"ErrorLog", "log/error_log"}, {"PageLog", "log/page_log"}, {"Printcap", "printcap"}})
        conf += std::string(key) + " " + (top / place).string() + "\n";
    // FileDevice lets queues have file: addresses, which both printers_conf and add_queue give
    // them.
    return conf + "FileDevice Yes\nSystemGroup root\n";
}

// A queue "klas" prints to klas.out in the scratch folder. Without a reason its Reason line is
// left out altogether.
std::string printers_conf(const std::vector<CupsQueue>& queues, const std::filesystem::path& top) {
    std::string conf;
    for (const CupsQueue& q : queues)
        conf += "<Printer " + q.name + ">\nDeviceURI file:" + (top / (q.name + ".out")).string() + "\nState Idle\n" +
                (q.reason.empty() ? "" : "Reason " + q.reason + "\n") + "Accepting Yes\n</Printer>\n";
    return conf;
}

// A job's attribute as text ("iso_a4_210x297mm"); empty when the job has none.
std::string job_attribute(http_t* http, int job, const char* name) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    std::string uri = "ipp://localhost/jobs/" + std::to_string(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, name);
    // cupsDoRequest frees the request itself, so only the answer is deleted below.
    ipp_t* answer = cupsDoRequest(http, request, "/");
    std::string value;
    if (ipp_attribute_t* found = ippFindAttribute(answer, name, IPP_TAG_ZERO)) {
        char text[256];
        ippAttributeString(found, text, sizeof text);
        value = text;
    }
    ippDelete(answer);
    return value;
}

// Tries one connection and drops it at once. It is false while the socket's file does not exist
// yet or nobody listens on it, so the constructor can call it repeatedly.
bool accepts(const std::filesystem::path& socket) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

}  // namespace

// Each early return sets reason_, which makes available() false and tells the destructor that
// there is nothing to undo.
CupsScheduler::CupsScheduler(const std::vector<CupsQueue>& queues) {
    if (::geteuid() != 0) {
        reason_ = "cupsd runs its queues' filters as the account lp, which only root can start it for";
        return;
    }
    if (::access(kCupsd, X_OK) != 0) {
        reason_ = std::string("no ") + kCupsd + " (Debian's cups-daemon)";
        return;
    }
    const std::filesystem::path& top = scratch_.path();
    for (const char* folder : {"root", "spool", "cache", "state", "tmp", "log"})
        std::filesystem::create_directory(top / folder);
    scratch_.write("root/cupsd.conf", cupsd_conf(socket()));
    scratch_.write("root/cups-files.conf", cups_files_conf(top));
    scratch_.write("root/printers.conf", printers_conf(queues, top));

    int output = ::open((top / "cupsd.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Launch launch;
    // With -f cupsd stays in the foreground as the process started here, so the loop below can
    // notice that it ended.
    launch.argv = {kCupsd, "-f", "-c", (top / "root/cupsd.conf").string(), "-s", (top / "root/cups-files.conf").string()};
    launch.folder = top;
    // Both output slots share one file, which is quoted in reason_ when cupsd ends at its start.
    launch.descriptors = {-1, output, output, -1};
    cupsd_ = std::make_unique<Process>(launch);
    ::close(output);
    auto give_up = std::chrono::steady_clock::now() + kPatience;
    // Ends in one of three ways: the socket accepts, cupsd has exited (reason_ is set), or the
    // patience runs out (an exception). The environment is changed only after the loop, so the two
    // failures leave it as it was.
    while (!accepts(socket())) {
        if (cupsd_->wait_for_exit(std::chrono::milliseconds(0))) {
            reason_ = "cupsd ended at its start:\n" + last_lines(top / "cupsd.out") + last_lines(top / "log/error_log");
            return;
        }
        if (std::chrono::steady_clock::now() > give_up) throw std::runtime_error("cupsd did not answer in time");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::setenv("CUPS_SERVER", socket().c_str(), 1);
    ::unsetenv("LPDEST");  // a destination named in the environment would go before the default
    ::unsetenv("PRINTER");
    // The lpoptions of root are the server root's, of others their home's.
    ::setenv("CUPS_SERVERROOT", (top / "root").c_str(), 1);
    std::filesystem::create_directory(top / "home");
    // Must be read before HOME is replaced on the next line; home_ stays empty when there was
    // none.
    if (const char* home = std::getenv("HOME")) home_ = home;
    ::setenv("HOME", (top / "home").c_str(), 1);
    // The variables reach the programs started later; this call sets the server for libcups in
    // this process, which may have settled on another one already.
    cupsSetServer(socket().c_str());
}

// Does nothing unless the constructor got to the end. The members go in reverse order afterwards,
// so cupsd_ is destroyed before the scratch folder it works in.
CupsScheduler::~CupsScheduler() {
    if (!cupsd_ || !reason_.empty()) return;
    ::unsetenv("CUPS_SERVER");
    ::unsetenv("CUPS_SERVERROOT");
    if (home_) ::setenv("HOME", home_->c_str(), 1);
    cupsSetServer(nullptr);
}

void CupsScheduler::admin(const std::string& command) const {
    // The assignments stand before the command, so they hold for that command alone. The command
    // goes to the shell as it is, and callers must quote the names they put into it.
    command_output("CUPS_SERVER=" + shell_quote(socket().string()) + " CUPS_SERVERROOT=" +
                   shell_quote((scratch_ / "root").string()) + " HOME=" + shell_quote((scratch_ / "home").string()) +
                   " " + command);
}

void CupsScheduler::add_queue(const std::string& name) const {
    // The place of -E matters: after -p it enables the queue and lets it accept jobs, before it it
    // would ask for encryption.
    admin("lpadmin -p " + shell_quote(name) + " -v " + shell_quote("file:" + (scratch_ / (name + ".out")).string()) +
          " -E");
}

void CupsScheduler::make_default(const std::string& name) const { admin("lpadmin -d " + shell_quote(name)); }

void CupsScheduler::refuse_jobs(const std::string& name) const { admin("cupsreject " + shell_quote(name)); }

// Not quoted, as the shell has to split the arguments into words.
void CupsScheduler::lpoptions(const std::string& arguments) const { admin("lpoptions " + arguments); }

// Polls until no job is pending, held, processing or stopped. A queue without jobs counts as
// finished and gives an empty list at once, so the job must be submitted before this is called.
std::vector<CupsJob> CupsScheduler::finished_jobs(const std::string& queue) const {
    http_t* http = httpConnect2(socket().c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 30000, nullptr);
    if (!http) throw std::runtime_error("cannot reach the test's cupsd");
    auto give_up = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        cups_job_t* jobs = nullptr;
        // The 0 asks for the jobs of all users, not just the caller's own, and the last argument
        // includes those already completed.
        int count = cupsGetJobs2(http, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
        if (count < 0) {
            httpClose(http);
            throw std::runtime_error("no jobs of " + queue + ": " + cupsLastErrorString());
        }
        bool finished = true;
        // The states are ordered: canceled, aborted and completed are the last three, so a job
        // that failed ends the wait as well.
        for (int n = 0; n < count; ++n) finished = finished && jobs[n].state >= IPP_JSTATE_CANCELED;
        std::vector<CupsJob> result;
        for (int n = 0; finished && n < count; ++n) {
            char document[32];
            // The spool's name for a job's first document: job 7 gives d00007-001.
            std::snprintf(document, sizeof document, "d%05d-001", jobs[n].id);
            result.push_back({jobs[n].id, jobs[n].title, jobs[n].format, read_file(scratch_ / "spool" / document),
                              job_attribute(http, jobs[n].id, "media"), job_attribute(http, jobs[n].id, "sides")});
        }
        // The result holds its own copies of the strings by now, so the list can go.
        cupsFreeJobs(count, jobs);
        if (finished) {
            httpClose(http);
            return result;
        }
        if (std::chrono::steady_clock::now() > give_up) {
            httpClose(http);
            throw std::runtime_error("the jobs of " + queue + " did not finish in time");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Nothing here calls accept: the system completes a client's connection from the backlog of 16,
// and the client then waits for an answer in vain.
SilentScheduler::SilentScheduler(std::string path) : path_(std::move(path)) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0)
        throw std::runtime_error("cannot listen at " + path_);
}

SilentScheduler::~SilentScheduler() {
    if (listener_ >= 0) ::close(listener_);
}

bool SilentScheduler::was_asked() const {
    pollfd waiting{listener_, POLLIN, 0};
    // A listening socket is readable when a connection is pending; the timeout of 0 makes this a
    // look, not a wait.
    return ::poll(&waiting, 1, 0) == 1;
}

}  // namespace vm::test
