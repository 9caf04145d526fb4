#pragma once
// Everything the lessons are written against, in one place.
#include "services/clock.h"
#include "services/display.h"
#include "services/error_recovery.h"
#include "services/file_service.h"
#include "services/frontend.h"
#include "services/graphics.h"
#include "services/keyboard.h"
#include "services/operation_gate.h"
#include "services/printer.h"
#include "services/settings.h"
#include "services/text_screen.h"

namespace vm {

struct Services {
    // `picture_folders`: where the installed caliper picture is (see FileService).
    Services(Display& d, Frontend& f, const Settings& s, const std::vector<std::filesystem::path>& picture_folders = {})
        : display(d), frontend(f), settings(s), screen(d, f.graphics_capable()), graphics(d), keyboard(f), clock(f),
          files(device_gate, ".", picture_folders), printer(device_gate, s.printer()) {}

    void beep() { frontend.beep(); }

    Display& display;
    Frontend& frontend;
    const Settings& settings;
    TextScreen screen;
    Graphics graphics;
    Keyboard keyboard;
    Clock clock;
    OperationGate device_gate;  // every file and printer operation passes it
    FileService files;
    Printer printer;
    ErrorRecovery recovery;
};

}  // namespace vm
