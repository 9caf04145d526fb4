#pragma once
// Recovery: the numbered run-time errors, and the error recovery that lesson 3
// installs so that a failed file or printer operation can be repeated.
//   basic_error     a run-time error and its number
//   error_recovery  every file and printer operation run guarded
//   operation_gate  the one place those operations pass (where tests put faults)
#include "services/recovery/basic_error.h"
#include "services/recovery/error_recovery.h"
#include "services/recovery/operation_gate.h"
