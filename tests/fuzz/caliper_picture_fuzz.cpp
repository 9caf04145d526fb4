// Any bytes as the class folder's caliper picture, shown by lesson 1 and by
// lesson 2 as they show it: the picture, or the error recovery's message and
// the main menu; never a crash, a hang or the program's end.
#include "fuzz/fuzz_folder.h"
#include "lesson_names/names_screen.h"
#include "lesson_vernier/vernier_screen.h"
#include "services/control.h"

namespace {

// Shows the picture as the lesson does; true when the recovery was asked.
template <class Show>
bool shown_or_recovered(Show&& show) {
    vm::fuzz::Courseware c;
    bool asked = false;
    c.services.recovery.set_handler([&](const vm::BasicError& error, const vm::Operation& operation) {
        if (error.detail().empty() || operation.file_name != vm::kCaliperPictureFile) __builtin_trap();
        asked = true;
        return vm::Continuation::MainMenu;
    });
    try {
        show(c.services);
    } catch (const vm::ReturnToMainMenu&) {
        if (!asked) __builtin_trap();
    }
    if (c.services.recovery.installed()) __builtin_trap();  // lessons 1 and 2 go on without it
    return asked;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vm::fuzz::InScratchFolder here;
    vm::fuzz::lay_down("VELMORLO.BIN", data, size);
    shown_or_recovered([](vm::Services& sv) {
        vm::NamesScreen screen(sv);
        screen.set_up();
        screen.show_picture();
    });
    shown_or_recovered([](vm::Services& sv) { vm::VernierScreen(sv).set_up(); });
    return 0;
}
