#include "services/printer/cups_backend.h"

#include <cups/cups.h>

#include <algorithm>
#include <array>
#include <memory>

#include "services/printer/job_document.h"
#include "services/printer/printout_file_name.h"
#include "services/recovery/basic_error.h"
#include "services/screen/cp437.h"
#include "services/screen/translation.h"

namespace vm {
namespace {

using Clock = std::chrono::steady_clock;

// How often a wait on the scheduler looks at the clock.
constexpr double kPollSeconds = 0.1;
// What a job that was created but not completed is given to be cancelled
// in, after the patience has run out.
constexpr auto kCancelGrace = std::chrono::seconds(2);

constexpr const char* kA4 = "iso_a4_210x297mm";

const char* document_format(PrinterSetting::Format format) {
    return format == PrinterSetting::Format::Pdf ? CUPS_FORMAT_PDF : CUPS_FORMAT_TEXT;
}

// A queue that asks for a password refuses the job: libcups would otherwise
// ask for it on the terminal and wait.
const char* no_password(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// The connection to the scheduler, every wait of which ends at the deadline:
// the connection itself, and each request's answer through the timeout
// callback, which gives up once the deadline has passed.
class Scheduler {
public:
    explicit Scheduler(Clock::time_point deadline) : deadline_(deadline) {
        cupsSetPasswordCB2(no_password, nullptr);
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, remaining_ms(),
                             nullptr);
        if (!http_) throw BasicError(kDeviceTimeout, silent());
        httpSetTimeout(http_, kPollSeconds, keep_waiting, this);
    }
    ~Scheduler() { httpClose(http_); }
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    http_t* get() const { return http_; }
    // Whether the last request got the scheduler's answer in time.
    bool answered() const { return !gave_up_ && httpGetStatus(http_) >= HTTP_STATUS_OK; }
    void extend(Clock::duration more) {
        deadline_ = std::max(deadline_, Clock::now()) + more;
        gave_up_ = false;
    }
    // "CUPS (/run/cups/cups.sock) does not answer."
    static std::string silent() { return filled(_("CUPS ({server}) does not answer."), {{"server", cupsServer()}}); }

private:
    // Never less than 1 ms: a deadline passed 250 ms ago gives -250, which becomes 1, so the
    // connect call always gets a positive timeout.
    int remaining_ms() const {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
        return static_cast<int>(std::max<decltype(left)>(left, 1));
    }
    // libcups calls this when a wait has lasted kPollSeconds: 1 keeps waiting, 0 gives up. The
    // flag stays set afterwards, so answered() remains false for this connection.
    static int keep_waiting(http_t*, void* self) {
        auto* scheduler = static_cast<Scheduler*>(self);
        if (Clock::now() < scheduler->deadline_) return 1;
        scheduler->gave_up_ = true;
        return 0;
    }

    Clock::time_point deadline_;
    bool gave_up_ = false;
    http_t* http_ = nullptr;
};

struct IppFree {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppFree>;
struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;
struct InfoFree {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestInfo = std::unique_ptr<cups_dinfo_t, InfoFree>;

// The destination as the message names it: "cups:klas/duplex", or CUPS's
// default and what it was found to be.
std::string shown(const std::string& destination, const cups_dest_t* found = nullptr) {
    if (!destination.empty()) return "cups:" + destination;
    if (!found) return _("the default CUPS destination");
    std::string name = found->name;
    if (found->instance) name += std::string("/") + found->instance;
    return filled(_("the default CUPS destination {name}"), {{"name", name}});
}

// The scheduler's answer to the last request, with the destination, for
// the printer's message; a scheduler that gave no answer in time is one
// that does not answer.
[[noreturn]] void refused(const Scheduler& scheduler, int code, const std::string& destination,
                          const cups_dest_t* found = nullptr) {
    if (!scheduler.answered()) throw BasicError(kDeviceTimeout, Scheduler::silent());
    throw BasicError(code, filled(_("Printer {destination}: CUPS answers: {answer}"),
                                  {{"destination", shown(destination, found)}, {"answer", cupsLastErrorString()}}));
}

// The queue's printer-state-reasons ("media-empty-error,paused"), asked on
// this connection alone; a queue the scheduler does not know is refused
// here, before libcups would look for it on the network.
std::string queue_state_reasons(const Scheduler& scheduler, const std::string& queue, const std::string& destination,
                                const cups_dest_t* found) {
    static const char* const kAttributes[] = {"printer-name", "printer-state-reasons"};
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.c_str());
    Ipp ask(ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES));
    ippAddString(ask.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(ask.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(ask.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kAttributes);
    Ipp answer(cupsDoRequest(scheduler.get(), ask.release(), "/"));  // which frees the request
    if (!answer || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE ||
        !ippFindAttribute(answer.get(), "printer-name", IPP_TAG_NAME))
        refused(scheduler, kDeviceTimeout, destination, found);
    std::string reasons;
    if (ipp_attribute_t* found_reasons = ippFindAttribute(answer.get(), "printer-state-reasons", IPP_TAG_KEYWORD))
        for (int n = 0; n < ippGetCount(found_reasons); ++n)
            reasons += (n > 0 ? "," : "") + std::string(ippGetString(found_reasons, n, nullptr));
    return reasons;
}

// An instance lpoptions does not define would print without its options:
// a misspelt instance is refused as a missing queue is.
bool instance_defined(const Scheduler& scheduler, const cups_dest_t* dest) {
    if (!dest->instance) return true;
    cups_dest_t* all = nullptr;
    int count = cupsGetDests2(scheduler.get(), &all);
    bool defined = cupsGetDest(dest->name, dest->instance, count, all) != nullptr;
    cupsFreeDests(count, all);
    return defined;
}

struct QueueName {
    std::string name, instance;  // both empty: CUPS's default destination
};

QueueName split(const std::string& destination) {
    size_t slash = destination.find('/');
    if (slash == std::string::npos) return {destination, ""};
    return {destination.substr(0, slash), destination.substr(slash + 1)};
}

// The job's options: the destination's own (an instance's sides, copies …,
// as lp takes them), on A4 paper whatever they say, since the printout is
// laid out on A4.
class JobOptions {
public:
    explicit JobOptions(const cups_dest_t* dest) {
        for (int n = 0; n < dest->num_options; ++n)
            count_ = cupsAddOption(dest->options[n].name, dest->options[n].value, count_, &options_);
        count_ = cupsAddOption(CUPS_MEDIA, kA4, count_, &options_);
    }
    ~JobOptions() { cupsFreeOptions(count_, options_); }
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;

    int count() const { return count_; }
    cups_option_t* options() const { return options_; }

private:
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

}  // namespace

std::string cups_job_title(const PrintoutLabel& label) { return "velmorante " + cp437_to_utf8(printout_title(label)); }

// Goes through the comma-separated reasons one by one, strips a severity and compares the whole
// word. "paused,media-empty-error" first yields "paused", which does not match, then
// "media-empty", which does. "media-empty-report" keeps its ending and so does not count; an empty
// list gives false.
bool reports_no_paper(std::string_view reasons) {
    constexpr std::array<std::string_view, 2> kNoPaper = {"media-empty", "media-needed"};
    constexpr std::array<std::string_view, 2> kSeverities = {"-error", "-warning"};  // "-report" only tells
    while (!reasons.empty()) {
        size_t comma = reasons.find(',');
        std::string_view reason = reasons.substr(0, comma);
        // Without a comma the reason was the whole rest, and the empty view set here ends the
        // loop.
        reasons = comma == std::string_view::npos ? std::string_view() : reasons.substr(comma + 1);
        for (std::string_view severity : kSeverities)
            if (reason.size() > severity.size() && reason.substr(reason.size() - severity.size()) == severity)
                reason.remove_suffix(severity.size());
        if (std::find(kNoPaper.begin(), kNoPaper.end(), reason) != kNoPaper.end()) return true;
    }
    return false;
}

void CupsBackend::finish(const PrinterJob& job) {
    std::string document = job_document(job, format_);
    Scheduler scheduler(Clock::now() + patience_);
    http_t* http = scheduler.get();

    // The queue named is asked for first, so that libcups never looks for
    // an unknown one on the network; the default is the user's (LPDEST,
    // PRINTER, lpoptions) or else the scheduler's.
    QueueName asked = split(queue_);
    if (!asked.name.empty()) queue_state_reasons(scheduler, asked.name, queue_, nullptr);
    Dest dest(cupsGetNamedDest(http, asked.name.empty() ? nullptr : asked.name.c_str(),
                               asked.instance.empty() ? nullptr : asked.instance.c_str()));
    if (!dest) refused(scheduler, kDeviceTimeout, queue_);
    if (!instance_defined(scheduler, dest.get())) {
        if (!scheduler.answered()) throw BasicError(kDeviceTimeout, Scheduler::silent());
        throw BasicError(kDeviceTimeout, filled(_("Printer {destination}: lpoptions defines no instance {instance}."),
                                                {{"destination", shown(queue_, dest.get())},
                                                 {"instance", dest->instance}}));
    }
    if (reports_no_paper(queue_state_reasons(scheduler, dest->name, queue_, dest.get())))
        throw BasicError(kOutOfPaper, filled(_("Printer {destination}: CUPS reports no paper."),
                                             {{"destination", shown(queue_, dest.get())}}));

    DestInfo info(cupsCopyDestInfo(http, dest.get()));
    if (!info) refused(scheduler, kDeviceTimeout, queue_, dest.get());
    JobOptions options(dest.get());
    int job_id = 0;
    std::string title = cups_job_title(job.label);
    if (cupsCreateDestJob(http, dest.get(), info.get(), &job_id, title.c_str(), options.count(), options.options()) >
        IPP_STATUS_OK_EVENTS_COMPLETE)
        refused(scheduler, kDeviceFault, queue_, dest.get());

    // A job that was made but did not get its document is cancelled, so that
    // a repeat delivers the printout once.
    bool delivered =
        cupsStartDestDocument(http, dest.get(), info.get(), job_id, title.c_str(), document_format(format_), 0,
                              nullptr, 1) == HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(http, document.data(), document.size()) == HTTP_STATUS_CONTINUE;
    if (cupsFinishDestDocument(http, dest.get(), info.get()) <= IPP_STATUS_OK_EVENTS_COMPLETE && delivered) return;
    std::string answer = cupsLastErrorString();
    bool answered = scheduler.answered();
    scheduler.extend(kCancelGrace);
    cupsCancelDestJob(http, dest.get(), job_id);
    if (!answered) throw BasicError(kDeviceTimeout, Scheduler::silent());
    throw BasicError(kDeviceFault, filled(_("Printer {destination}: CUPS answers: {answer}"),
                                          {{"destination", shown(queue_, dest.get())}, {"answer", answer}}));
}

}  // namespace vm
