/*
 * Turns an error code into the Dutch rest of a sentence that begins with the file's name, which is
 * why each text starts with a verb and has no full stop.
 */
#include "overview/unread_reason.h"

#include "services/recovery/basic_error.h"

namespace vm {

std::string not_a_file_reason() {
    return "is geen gewoon bestand (een koppeling naar een ander bestand, een map of een apparaat) en is niet gelezen";
}

std::string unread_reason(int error_code) {
    switch (error_code) {
    case kFileNotFound: return "is verdwenen of is geen gewoon bestand, en is niet gelezen";
    case kLineBufferOverflow: return "is groter dan zo'n bestand kan zijn en is niet gelezen";
    case kInputPastEnd: return "houdt te vroeg op: er ontbreken maten";
    case kPermissionDenied: return "mag met dit account niet gelezen worden";
    case kDiskNotReady:
    case kDiskMediaError:
    case kDeviceIoError: return "kan van de schijf niet gelezen worden";
    // The number is kept in the text so that errors without wording of their own can still be told
    // apart.
    default: return "kan niet gelezen worden (fout " + std::to_string(error_code) + ")";
    }
}

}  // namespace vm
