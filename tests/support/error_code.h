#pragma once
// The code of the run-time error a piece of code raises; 0 when it raises none.
#include "services/recovery/basic_error.h"

namespace vm::test {

template <class Body>
int error_code_of(Body&& body) {
    try {
        body();
    } catch (const BasicError& error) {
        return error.code();
    }
    return 0;
}

}  // namespace vm::test
