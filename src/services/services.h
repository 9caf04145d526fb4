#pragma once
// Everything the lessons are written against, in one place: the rooms of
// the services (each room's room.h says what it offers) put together.
#include "services/files/room.h"
#include "services/frontend.h"
#include "services/input/room.h"
#include "services/numbers/room.h"
#include "services/printer/room.h"
#include "services/recovery/room.h"
#include "services/screen/room.h"
#include "services/settings/room.h"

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
