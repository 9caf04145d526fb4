#include "services/printer/spool_backend.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include "services/recovery/basic_error.h"
#include "services/printer/pdf_printout.h"
#include "services/printer/printout_file_name.h"
#include "services/files/work_folder.h"
#include "services/screen/translation.h"

namespace vm {
namespace {

constexpr std::string_view kPrefix = "job-";
constexpr std::string_view kSuffix = ".prn";
constexpr int kNumberDigits = 6;

// A folder or file that cannot be made is a printer that does not answer; a
// full disk is out of paper; any other failure to write is a device fault.
// Each names the folder and the system's reason.
[[noreturn]] void printer_error(const std::filesystem::path& folder, const std::system_error& e, int otherwise) {
    int number = e.code().value();
    std::error_code ignored;
    std::filesystem::path shown = std::filesystem::absolute(folder, ignored).lexically_normal();
    if (const auto* foreign = dynamic_cast<const ForeignFolder*>(&e))  // named with its owner and the mend
        throw BasicError(otherwise, foreign->explanation(shown.parent_path().string()));
    throw BasicError(number == ENOSPC || number == EDQUOT ? kOutOfPaper : otherwise,
                     filled(_("Printer folder {folder}: {reason}"),
                            {{"folder", shown.string()}, {"reason", e.code().message()}}));
}

std::string job_name(long number) {
    std::string digits = std::to_string(number);
    if (digits.size() < kNumberDigits) digits.insert(0, kNumberDigits - digits.size(), '0');
    return std::string(kPrefix) + digits + std::string(kSuffix);
}

// The number of a job file's name, 0 for any other name.
long job_number(const std::string& name) {
    if (name.size() != kPrefix.size() + kNumberDigits + kSuffix.size()) return 0;
    if (name.compare(0, kPrefix.size(), kPrefix) != 0 || name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return 0;
    long number = 0;
    for (char c : name.substr(kPrefix.size(), kNumberDigits)) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

long last_job_number(int folder) {
    long last = 0;
    for (const FolderEntry& entry : list_folder(folder)) last = std::max(last, job_number(entry.name));
    return last;
}

// The spool folder, a work folder of the folder above it (the class folder's
// "printer"): a symlink in its place is refused, so that no pupil can send
// the printouts elsewhere, and so is another account's folder.
UniqueFd open_spool_folder(const std::filesystem::path& path) {
    std::filesystem::path parent = path.parent_path();
    UniqueFd above = open_folder(parent.empty() ? "." : parent);
    return open_work_folder(above.get(), path.filename().string());
}

// How many names a job may try before the folder counts as not answering.
constexpr int kNameAttempts = 1000;

}  // namespace

// The job's file is made at its first bytes, under the number after the
// highest in the folder; a name taken meanwhile (by another PC sharing the
// folder) moves on to the next.
void SpoolBackend::begin_job() {
    try {
        UniqueFd spool = open_spool_folder(folder_);
        long first = last_job_number(spool.get()) + 1;
        for (long number = first; number < first + kNameAttempts; ++number) {
            try {
                file_ = open_regular_at(spool.get(), job_name(number), O_WRONLY | O_CREAT | O_EXCL);
                set_mode(file_.get(), kOwnFileMode);
                file_name_ = job_name(number);
                written_ = 0;
                return;
            } catch (const std::system_error& e) {
                if (e.code().value() != EEXIST) throw;
            }
        }
        throw std::system_error(EEXIST, std::generic_category(), "no free job name");
    } catch (const std::system_error& e) {
        printer_error(folder_, e, kDeviceTimeout);
    }
}

void SpoolBackend::send(std::string_view bytes) {
    if (!file_) begin_job();
    try {
        write_all_at(file_.get(), bytes, written_);
        written_ += static_cast<off_t>(bytes.size());
    } catch (const std::system_error& e) {
        // What went through of the failed step is taken back; a repeat writes it again.
        [[maybe_unused]] int kept = ::ftruncate(file_.get(), written_);
        printer_error(folder_, e, kDeviceFault);
    }
}

// The text file is closed first; a finish tried again after a failure
// makes only what is missing.
void SpoolBackend::finish(const PrinterJob& job) {
    try {
        if (file_) {
            if (::fsync(file_.get()) != 0) throw_errno("fsync");
            file_.close();
        }
        write_pdf(job);
    } catch (const std::system_error& e) {
        printer_error(folder_, e, kDeviceFault);
    }
}

// The job's text file is let go as it stands, so the next job begins a file of its own.
void SpoolBackend::abandon() noexcept {
    file_ = UniqueFd{};
    file_name_.clear();
    written_ = 0;
}

void SpoolBackend::discard() noexcept {
    if (file_) {
        try {
            UniqueFd spool = open_spool_folder(folder_);
            ::unlinkat(spool.get(), file_name_.c_str(), 0);
        } catch (const std::system_error&) {  // left as it stands, an unfinished job
        }
    }
    abandon();
}

// Under the first free name of the minute; a file that could not be written
// whole is taken away again.
void SpoolBackend::write_pdf(const PrinterJob& job) {
    std::time_t now = now_();
    std::tm local{};
    localtime_r(&now, &local);
    std::string pdf = pdf_printout(job.bytes, printout_title(job.label));
    UniqueFd spool = open_spool_folder(folder_);
    for (int attempt = 1; attempt <= kNameAttempts; ++attempt) {
        std::string name = printout_file_name(local, job.label, attempt);
        UniqueFd file;
        try {
            file = open_regular_at(spool.get(), name, O_WRONLY | O_CREAT | O_EXCL);
            set_mode(file.get(), kOwnFileMode);
        } catch (const std::system_error& e) {
            if (e.code().value() == EEXIST) continue;
            throw;
        }
        try {
            write_all(file.get(), pdf);
            if (::fsync(file.get()) != 0) throw_errno("fsync");
            file.close();
            return;
        } catch (const std::system_error&) {
            ::unlinkat(spool.get(), name.c_str(), 0);
            throw;
        }
    }
    throw std::system_error(EEXIST, std::generic_category(), "no free PDF name");
}

}  // namespace vm
