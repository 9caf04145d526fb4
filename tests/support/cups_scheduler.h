#pragma once
// A CUPS scheduler of the test's own: cupsd in the foreground, its
// configuration, spool, logs and one domain socket in a scratch folder, its
// queues printing to files there and keeping every job's document in the
// spool. While it runs, libcups in the test process and every program the
// test starts (through CUPS_SERVER) talk to it alone, and take their
// lpoptions from its folder alone (CUPS_SERVERROOT, and a HOME without any).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/scratch_folder.h"

namespace vm::test {

// A queue there before the scheduler starts, as printers.conf holds it.
struct CupsQueue {
    CupsQueue(std::string name, std::string reason = "") : name(std::move(name)), reason(std::move(reason)) {}
    std::string name;
    std::string reason;  // a printer-state-reason it reports (e.g. "media-empty-error"); empty: none
};

struct CupsJob {
    int id = 0;
    std::string title;
    std::string format;  // the document's MIME type as the scheduler took it
    std::string document;
    std::string media;  // the job's attributes as the scheduler keeps them; empty when it has none
    std::string sides;
};

// A scheduler that hangs: a socket at `path` that takes connections into
// its backlog and never answers them.
class SilentScheduler {
public:
    explicit SilentScheduler(std::string path);
    ~SilentScheduler();
    SilentScheduler(const SilentScheduler&) = delete;
    SilentScheduler& operator=(const SilentScheduler&) = delete;
    const std::string& path() const { return path_; }
    bool was_asked() const;  // a connection waits in the backlog

private:
    std::string path_;
    int listener_ = -1;
};

class CupsScheduler {
public:
    // Starts the scheduler with these queues and waits until it accepts
    // connections; `available()` tells whether it could start (it runs
    // lp's filters as the account lp, so it needs root), `reason()` why not.
    explicit CupsScheduler(const std::vector<CupsQueue>& queues = {});
    ~CupsScheduler();  // and the clients talk to the default scheduler again
    CupsScheduler(const CupsScheduler&) = delete;
    CupsScheduler& operator=(const CupsScheduler&) = delete;

    bool available() const { return reason_.empty(); }
    const std::string& reason() const { return reason_; }
    std::filesystem::path socket() const { return scratch_ / "cups.sock"; }

    // lpadmin against this scheduler, as an administrator sets queues up.
    void add_queue(const std::string& name) const;
    void make_default(const std::string& name) const;
    void refuse_jobs(const std::string& name) const;  // cupsreject
    // lpoptions with these arguments, as a user chooses a default
    // ("-d klas") or defines an instance ("-p klas/duplex -o sides=...").
    void lpoptions(const std::string& arguments) const;

    // Every job the queue has had, once none of them is still waiting or
    // printing, each with its document as the scheduler received it.
    std::vector<CupsJob> finished_jobs(const std::string& queue) const;

private:
    void admin(const std::string& command) const;

    ScratchFolder scratch_;
    std::unique_ptr<Process> cupsd_;
    std::string reason_;
    std::optional<std::string> home_;  // the test's own, given back at the end
};

}  // namespace vm::test
