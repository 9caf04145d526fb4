/*
 * Maps run-time error codes to translated phrases that start with a verb and carry no full stop,
 * so that they can follow a file name in a sentence.
 */
#include "overview/unread_reason.h"

#include "services/recovery/basic_error.h"
#include "services/screen/translation.h"

namespace vm {

std::string not_a_file_reason() {
    return _("is not a regular file (a link to another file, a folder or a device) and has not been read");
}

// Codes without a phrase of their own keep their number in the text, so the cause can still be
// traced.
std::string unread_reason(int error_code) {
    switch (error_code) {
    case kFileNotFound: return _("has gone or is not a regular file, and has not been read");
    case kLineBufferOverflow: return _("is larger than such a file can be and has not been read");
    case kInputPastEnd: return _("ends too early: measures are missing");
    case kPermissionDenied: return _("may not be read by this account");
    case kDiskNotReady:
    case kDiskMediaError:
    case kDeviceIoError: return _("cannot be read from the disk");
    default: return filled(_("cannot be read (error {code})"), {{"code", std::to_string(error_code)}});
    }
}

}  // namespace vm
