#pragma once
// Input and time: what the pupil or teacher types, and the PC's clock.
//   keyboard            keys polled, with names for the keys the lessons read,
//                       and the mouse's events among them where it steers
//   mouse_steering      the mouse steering by the cursor keys' steps, and drags
//   clock               the 1/18.2 s clock, pauses on it and seeded random values
//   typed_field         a field typed key by key, Backspace and Enter
//   teacher_code_entry  the teacher code typed unseen
#include "services/input/clock.h"
#include "services/input/keyboard.h"
#include "services/input/mouse_steering.h"
