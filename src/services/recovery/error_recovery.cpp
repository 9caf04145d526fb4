/*
 * Turns the handler's answer into what guarded() does next: run the body again, return, or leave
 * by a thrown transfer.
 */
#include "services/recovery/error_recovery.h"

namespace vm {

bool ErrorRecovery::carry_on(const BasicError& error, const Operation& operation) {
    switch (handler_(error, operation)) {
    case Continuation::Retry: return true;
    case Continuation::ContinueAfter: return false;
    case Continuation::RestartSaving: throw RestartSaving{};
    case Continuation::RestartWriting: throw RestartWriting{};
    case Continuation::TeacherMenu: throw BackToTeacherMenu{};
    // The recovery is removed before the throw; until install() is called again, guarded() lets
    // run-time errors through.
    case Continuation::MainMenu: remove(); throw ReturnToMainMenu{};
    case Continuation::GiveUpPrintout: throw PrintoutGivenUp{};
    }
    return false;
}

}  // namespace vm
