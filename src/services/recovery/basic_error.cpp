/*
 * Gives each run-time error number its English text and builds the exception that carries both,
 * with the detail for the user kept beside them.
 */
#include "services/recovery/basic_error.h"

namespace vm {

std::string error_text(int code) {
    switch (code) {
    case kIllegalFunctionCall: return "Illegal function call";
    case kLineBufferOverflow: return "Line buffer overflow";
    case kDeviceTimeout: return "Device timeout";
    case kDeviceFault: return "Device fault";
    case kOutOfPaper: return "Out of paper";
    case kFieldOverflow: return "Field overflow";
    case kBadFileNumber: return "Bad file name or number";
    case kFileNotFound: return "File not found";
    case kBadFileMode: return "Bad file mode";
    case kDeviceIoError: return "Device I/O error";
    case kFileAlreadyExists: return "File already exists";
    case kDiskFull: return "Disk full";
    case kInputPastEnd: return "Input past end of file";
    case kBadRecordNumber: return "Bad record number";
    case kBadFileName: return "Bad file name";
    case kTooManyFiles: return "Too many files";
    case kPermissionDenied: return "Permission denied";
    case kDiskNotReady: return "Disk not ready";
    case kDiskMediaError: return "Disk-media error";
    // Any number without a case ends here, so every code has a text and a BasicError can be built
    // from it.
    default: return "Unprintable error";
    }
}

// what() holds just the fixed text of the code; the detail is reached through detail() alone.
BasicError::BasicError(int code, std::string detail)
    : std::runtime_error(error_text(code)), code_(code), detail_(std::move(detail)) {}

}  // namespace vm
