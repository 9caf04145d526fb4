#pragma once
// The error recovery as the lessons see it. Lesson 3 installs it; from then
// on every file and printer operation runs guarded: a run-time error is
// handed to the recovery (the shell shows it and asks the user), which says
// how to go on. The continuations that leave the operation are thrown as the
// transfers below, each caught where that continuation leads.
#include <functional>
#include <string>

#include "services/recovery/basic_error.h"
#include "services/control.h"

namespace vm {

// Where a failure happened, as far as the recovery's choice of path depends on it.
enum class Situation {
    Ordinary,
    PupilViewOpening,  // opening or first read of a pupil results file in the pupil view
    Saving,            // the saving, from creating the results file to filling the mean-error field
    ReferenceWriting,  // creating the reference values file and writing its lines
};

// A failing operation: its fixed location number (shown in the general
// message), its situation, and the name of the file it works on, which the
// messages of a missing file give (none for the printer).
struct Operation {
    int location;
    Situation situation = Situation::Ordinary;
    std::string file_name = {};
};

enum class Continuation { Retry, ContinueAfter, RestartSaving, RestartWriting, TeacherMenu, MainMenu, GiveUpPrintout };

// Thrown by a guarded operation for the continuations that leave it.
struct RestartSaving {};   // caught by the saving, which runs again from its first step
struct RestartWriting {};  // caught by the editor's writing of the reference values
struct BackToTeacherMenu {};
// The user gave up a printout at the printer's message: caught by the menu
// the printout was chosen from, which shows itself again.
struct PrintoutGivenUp {};

class ErrorRecovery {
public:
    using Handler = std::function<Continuation(const BasicError& error, const Operation&)>;

    // The shell supplies what the recovery shows and asks.
    void set_handler(Handler handler) { handler_ = std::move(handler); }
    void install() { installed_ = true; }
    void remove() { installed_ = false; }
    bool installed() const { return installed_; }

    // Runs `body`; on a run-time error while installed, asks the handler and
    // goes on as it says. Without the recovery the error ends the program.
    template <class Body>
    void guarded(const Operation& operation, Body&& body) {
        for (;;) {
            try {
                body();
                return;
            } catch (const BasicError& error) {
                if (!installed_ || !handler_) throw;
                if (!carry_on(error, operation)) return;
            }
        }
    }

private:
    // True for a retry; false to continue after; throws the others.
    bool carry_on(const BasicError& error, const Operation& operation);

    Handler handler_;
    bool installed_ = false;
};

}  // namespace vm
