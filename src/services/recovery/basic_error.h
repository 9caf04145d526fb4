#pragma once
// Numbered run-time errors. Every failing service operation raises one; the
// error recovery (or, without it, the program end) decides what happens next.
#include <stdexcept>
#include <string>

namespace vm {

enum ErrorCode : int {
    kIllegalFunctionCall = 5,
    kLineBufferOverflow = 23,  // also a file larger than its reader takes
    kDeviceTimeout = 24,
    kDeviceFault = 25,
    kOutOfPaper = 27,
    kFieldOverflow = 50,
    kBadFileNumber = 52,
    kFileNotFound = 53,
    kBadFileMode = 54,
    kDeviceIoError = 57,
    kFileAlreadyExists = 58,
    kDiskFull = 61,
    kInputPastEnd = 62,
    kBadRecordNumber = 63,
    kBadFileName = 64,
    kTooManyFiles = 67,
    kPermissionDenied = 70,
    kDiskNotReady = 71,
    kDiskMediaError = 72,
};

// The English text reported when no recovery handler is installed.
std::string error_text(int code);

// `detail` says, for the user and in the user's language, which device or
// file failed and how (the queue and what CUPS answered, the spool folder
// and the system's reason); the error recovery shows it below the
// courseware's own message. Empty when there is nothing to add.
class BasicError : public std::runtime_error {
public:
    explicit BasicError(int code, std::string detail = {});
    int code() const { return code_; }
    const std::string& detail() const { return detail_; }

private:
    int code_;
    std::string detail_;
};

}  // namespace vm
