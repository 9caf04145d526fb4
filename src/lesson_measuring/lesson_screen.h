#pragma once
// What lesson 3's screens share while the lesson runs: the image buffers of
// its four-colour screen and the numbers of the measure and help page at hand.
#include "lesson_measuring/workpiece_drawing.h"
#include "services/screen/image_buffer.h"
#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// The strip under the drawing that the miss message and the help pages save
// and restore: (0,160)–(319,199).
constexpr int kPanelTop = 160;
// The workpiece picture: (0,0)–(319,160), the drawing with the box area.
constexpr int kPictureBottom = 160;
// A whole row of mode 1: 320 pixels of 2 bits.
constexpr int kRowBits = 640;

struct LessonScreen {
    LessonScreen(Services& services, ProgramState& state) : services(services), state(state) {}

    Services& services;
    ProgramState& state;
    ImageBuffer arrow{kArrowWords};
    ImageBuffer workpiece_picture{(ImageBuffer::size_for(kRowBits, kPictureBottom + 1) + 1) / 2};
    ImageBuffer panel{(ImageBuffer::size_for(kRowBits, 200 - kPanelTop) + 1) / 2};
    int measure = 1;    // 1–30
    int help_page = 1;  // 1–3 in the introduction, 4 (the info page) during the measurements
};

}  // namespace vm
