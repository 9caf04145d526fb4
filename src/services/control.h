#pragma once
// The program's few transfers of control, each thrown where it starts and
// caught in exactly one place of the shell. They are not std::exceptions, so
// that no handler for errors can swallow them.

namespace vm {

// Discard all program state and start again at the display test.
struct ProgramRestart {};

// End the program with this exit status (key "4", the display warning, a
// closed window, the end of a headless run).
struct ProgramEnd {
    int status = 0;
};

// The error recovery gives up: continue at the title screen, memory kept.
struct ReturnToMainMenu {};

}  // namespace vm
