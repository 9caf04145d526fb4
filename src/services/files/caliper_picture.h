#pragma once
// The caliper picture as lessons 1 and 2 use it. They run without the error
// recovery, so that any failure of theirs ends the program; but a damaged
// picture (one planted in the class folder, or a broken installation) would
// then end it for a whole class with one English line. Its faults are
// therefore the recovery's message on the screen, in the user's language
// with the file named, then the main menu. A missing picture still ends the
// program, as the courseware does.
#include <string>

#include "services/files/file_service.h"
#include "services/recovery/error_recovery.h"

namespace vm {

// The location the recovery's general message gives for the picture.
inline constexpr int kCaliperPictureLocation = 10;

// What is wrong with the picture and what the teacher does, in the user's language.
std::string damaged_picture_text();

// Runs `body`, which loads the picture and takes from it what the lesson
// needs, under the recovery as above; `fresh_screen` gives a retry the
// lesson's screen again in place of the recovery's.
template <class FreshScreen, class Body>
void using_caliper_picture(ErrorRecovery& recovery, FreshScreen&& fresh_screen, Body&& body) {
    struct Missing {
        BasicError error;
    };
    const bool installed = recovery.installed();
    bool again = false;
    recovery.install();
    try {
        recovery.guarded({kCaliperPictureLocation, Situation::Ordinary, std::string(kCaliperPictureFile)}, [&] {
            try {
                if (again) fresh_screen();
                again = true;
                body();
            } catch (const BasicError& e) {
                if (e.code() == kFileNotFound) throw Missing{e};
                throw BasicError(e.code(), damaged_picture_text());
            }
        });
    } catch (const Missing& missing) {
        if (!installed) recovery.remove();
        throw missing.error;
    }
    if (!installed) recovery.remove();
}

}  // namespace vm
