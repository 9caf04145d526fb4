#pragma once
// The one place every file and printer operation passes before it touches the
// system. Normally it lets everything through; a test installs a fault that
// fails chosen operations with a run-time error, to walk the error recovery
// through faults the machine cannot make on demand.
#include <functional>

namespace vm {

enum class DeviceOperation {
    Open,
    Lock,
    Close,
    ReadItem,
    WriteItem,
    DefineFields,
    PutField,
    GetRecord,
    PutRecord,
    Delete,
    ReadWhole,
    Print,
    EndJob,
};

class OperationGate {
public:
    // Called with each operation before it runs; it fails the operation by
    // throwing a BasicError.
    using Fault = std::function<void(DeviceOperation)>;

    void install(Fault fault) { fault_ = std::move(fault); }
    void pass(DeviceOperation operation) const {
        if (fault_) fault_(operation);
    }

private:
    Fault fault_;
};

}  // namespace vm
