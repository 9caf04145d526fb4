/*
 * Turns a finished job into one Print-Job request to the scheduler, under a single deadline. The
 * job is first rendered, then a connection is opened, the queue is looked up, its paper state is
 * checked, and the request and document are sent on that same connection. The connection object
 * holds the deadline and a flag set when it passes, which the final error mapping reads to tell a
 * silent scheduler from a refused job. Failures leave as run-time errors.
 */
#include "services/printer/cups_backend.h"

#include <cups/cups.h>

#include <algorithm>
#include <array>
#include <memory>

#include "services/recovery/basic_error.h"
#include "services/screen/cp437.h"
#include "services/printer/job_document.h"
#include "services/printer/printout_file_name.h"

namespace vm {
namespace {

using Clock = std::chrono::steady_clock;

// How often a wait on the scheduler looks at the clock.
constexpr double kPollSeconds = 0.1;

const char* document_format(PrinterSetting::Format format) {
    return format == PrinterSetting::Format::Pdf ? "application/pdf" : "text/plain";
}

// A queue that asks for a password refuses the job: libcups would otherwise
// ask for it on the terminal and wait.
const char* no_password(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// The connection to the scheduler, every wait of which ends at the deadline.
class Scheduler {
public:
    // The password callback is set before connecting, so no later request can prompt. The timeout
    // callback is given this object's address, which is one reason the class cannot be copied; a
    // copy would also close the connection twice.
    explicit Scheduler(Clock::time_point deadline) : deadline_(deadline) {
        cupsSetPasswordCB2(no_password, nullptr);
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, remaining_ms(),
                             nullptr);
        if (!http_) throw BasicError(kDeviceTimeout);
        httpSetTimeout(http_, kPollSeconds, keep_waiting, this);
    }
    ~Scheduler() { httpClose(http_); }
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    http_t* get() const { return http_; }
    // Whether the last request got the scheduler's answer in time.
    bool answered() const { return !gave_up_ && httpGetStatus(http_) >= HTTP_STATUS_OK; }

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

// The queue name is percent-encoded as it goes into the path, so "klas 2" ends in
// "/printers/klas%202".
std::string printer_uri(const std::string& queue) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.c_str());
    return uri;
}

// An empty queue leaves out printer-uri, as the request for the default destination names no
// printer.
Ipp request(ipp_op_t operation, const std::string& queue) {
    Ipp request(ippNewRequest(operation));
    if (!queue.empty())
        ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printer_uri(queue).c_str());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

struct Queue {
    std::string name;
    std::string state_reasons;  // "media-empty-error,paused"
};

// The queue as the scheduler knows it, asked on this connection alone (the
// library's own look-ups open connections of their own that wait a minute);
// a queue it does not know, or no default, is a printer that is not there.
Queue find_queue(const Scheduler& scheduler, const std::string& name) {
    static const char* const kAttributes[] = {"printer-name", "printer-state-reasons"};
    Ipp ask = request(name.empty() ? IPP_OP_CUPS_GET_DEFAULT : IPP_OP_GET_PRINTER_ATTRIBUTES, name);
    ippAddStrings(ask.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kAttributes);
    Ipp answer(cupsDoRequest(scheduler.get(), ask.release(), "/"));  // which frees the request
    ipp_attribute_t* queue_name = ippFindAttribute(answer.get(), "printer-name", IPP_TAG_NAME);
    // IPP success codes run up to IPP_STATUS_OK_EVENTS_COMPLETE, so anything above it is an error.
    // The attribute look-up before this accepts a null answer and then finds nothing.
    if (!answer || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE || !queue_name) throw BasicError(kDeviceTimeout);
    Queue queue{ippGetString(queue_name, 0, nullptr), ""};
    if (ipp_attribute_t* reasons = ippFindAttribute(answer.get(), "printer-state-reasons", IPP_TAG_KEYWORD))
        for (int n = 0; n < ippGetCount(reasons); ++n)
            queue.state_reasons += (n > 0 ? "," : "") + std::string(ippGetString(reasons, n, nullptr));
    return queue;
}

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

// The document is made before the clock starts, so rendering uses up none of the patience.
void CupsBackend::finish(const PrinterJob& job) {
    std::string document = job_document(job, format_);
    Scheduler scheduler(Clock::now() + patience_);
    Queue queue = find_queue(scheduler, queue_);
    if (reports_no_paper(queue.state_reasons)) throw BasicError(kOutOfPaper);

    // The name from the scheduler's answer is used, not queue_, which is empty when the default
    // destination is meant.
    Ipp print = request(IPP_OP_PRINT_JOB, queue.name);
    ippAddString(print.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, cups_job_title(job.label).c_str());
    ippAddString(print.get(), IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, document_format(format_));
    std::string resource = "/printers/" + queue.name;
    // The request body is the IPP message followed directly by the document, so the announced
    // length is the sum of both.
    size_t length = ippLength(print.get()) + document.size();
    http_status_t sent = cupsSendRequest(scheduler.get(), print.get(), resource.c_str(), length);
    // The document is written only once the scheduler has said it will take it.
    if (sent == HTTP_STATUS_CONTINUE) cupsWriteRequestData(scheduler.get(), document.data(), document.size());
    Ipp response;  // read also when the scheduler answered before it took the document
    if (sent == HTTP_STATUS_CONTINUE || sent == HTTP_STATUS_OK)
        response.reset(cupsGetResponse(scheduler.get(), resource.c_str()));
    ipp_status_t status = cupsLastError();
    // These cases come first because a timeout also leaves no response, and would otherwise be
    // raised as a device fault by the check below.
    if (!scheduler.answered() || status == IPP_STATUS_ERROR_NOT_FOUND || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        throw BasicError(kDeviceTimeout);
    if (!response || status > IPP_STATUS_OK_EVENTS_COMPLETE) throw BasicError(kDeviceFault);
}

}  // namespace vm
