#pragma once
// Faults on demand for tests: the device operations passing the operation
// gate are counted, and the k-th of them (from 1) fails once with a chosen
// run-time error, before it touches anything.
#include <vector>

#include "services/recovery/basic_error.h"
#include "services/recovery/operation_gate.h"

namespace vm::test {

class InjectedFault {
public:
    // No fault: only counting.
    InjectedFault() = default;
    InjectedFault(int fail_at, int code) : fail_at_(fail_at), code_(code) {}

    // The gate keeps a copy of nothing: this object must outlive its use.
    void install(OperationGate& gate) {
        gate.install([this](DeviceOperation operation) {
            seen_.push_back(operation);
            if (static_cast<int>(seen_.size()) == fail_at_) throw BasicError(code_);
        });
    }

    const std::vector<DeviceOperation>& seen() const { return seen_; }
    bool struck() const { return fail_at_ > 0 && static_cast<int>(seen_.size()) >= fail_at_; }

private:
    int fail_at_ = 0;
    int code_ = 0;
    std::vector<DeviceOperation> seen_;
};

}  // namespace vm::test
