/*
 * Turns the courseware's exceptions into control flow and an exit status: a restart goes round the
 * loop with new services and state, an end gives its own status, and an error that gets this far
 * is printed and gives 1. The practice run ends in the same ways, but without the loop and without
 * setting a recovery handler.
 */
#include "shell/program.h"

#include <iostream>

#include "services/recovery/basic_error.h"
#include "services/control.h"
#include "services/program_state.h"
#include "practice/practice.h"
#include "services/services.h"
#include "shell/error_recovery_screen.h"
#include "shell/start_up.h"

namespace vm {

int run_program(Display& display, Frontend& frontend, const Settings& settings,
                const std::vector<std::filesystem::path>& picture_folders) {
    try {
        for (;;) {
            try {
                // A restart throws away every bit of program and screen state.
                Services services(display, frontend, settings, picture_folders);
                ProgramState state;
                // The handler refers to this round's services and state, so it is set once both
                // exist and before start can raise an error.
                services.recovery.set_handler([&](const BasicError& error, const Operation& operation) {
                    return recover_from_error(services, state, error, operation);
                });
                start(services, state);
            } catch (const ProgramRestart&) {
            }
        }
    } catch (const ProgramEnd& end) {
        return end.status;
    } catch (const BasicError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}

int run_practice(Display& display, Frontend& frontend) {
    try {
        Settings defaults;
        Services services(display, frontend, defaults);
        practice(services);
        return 0;
    } catch (const ProgramEnd& end) {
        return end.status;
    } catch (const BasicError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}

}  // namespace vm
