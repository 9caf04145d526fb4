#pragma once
// Printer jobs as files in a spool folder (created when missing): each job
// one file, "job-000001.prn" and on, holding exactly the bytes printed, so
// that the names sort in printing order.
#include <sys/types.h>

#include <filesystem>

#include "services/posix_io.h"
#include "services/printer_backend.h"

namespace vm {

class SpoolBackend : public PrinterBackend {
public:
    explicit SpoolBackend(std::filesystem::path folder) : folder_(std::move(folder)) {}

    void send(std::string_view bytes) override;
    void finish(const std::string& job) override;

private:
    void begin_job();

    std::filesystem::path folder_;
    UniqueFd file_;
    off_t written_ = 0;
};

}  // namespace vm
