#pragma once
// Printer jobs as files in a spool folder (created when missing): each job
// one file, "job-000001.prn" and on, holding exactly the bytes printed, so
// that the names sort in printing order; and beside it the job as a PDF
// named for a teacher (see printout_file_name.h), never over an earlier one.
#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <functional>

#include "services/files/posix_io.h"
#include "services/printer/printer_backend.h"

namespace vm {

class SpoolBackend : public PrinterBackend {
public:
    using WallClock = std::function<std::time_t()>;  // the time the PDF's name gives
    explicit SpoolBackend(std::filesystem::path folder, WallClock now = [] { return std::time(nullptr); })
        : folder_(std::move(folder)), now_(std::move(now)) {}

    void send(std::string_view bytes) override;
    void finish(const PrinterJob& job) override;
    void abandon() noexcept override;
    void discard() noexcept override;  // the job's text file is removed

private:
    void begin_job();
    void write_pdf(const PrinterJob& job);

    std::filesystem::path folder_;
    WallClock now_;
    UniqueFd file_;
    std::string file_name_;  // of the job's text file, while it is being written
    off_t written_ = 0;
};

}  // namespace vm
