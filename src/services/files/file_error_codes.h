#pragma once
// The run-time error the courseware reports for a failed file operation.
#include <system_error>

#include "services/recovery/basic_error.h"

namespace vm {

// The run-time error for an operating-system error number.
int file_error_code(int error_number);

// Runs `body`; a failing system call inside it becomes that run-time error.
template <class Body>
auto mapping_file_errors(Body&& body) {
    try {
        return body();
    } catch (const std::system_error& e) {
        throw BasicError(file_error_code(e.code().value()));
    }
}

}  // namespace vm
