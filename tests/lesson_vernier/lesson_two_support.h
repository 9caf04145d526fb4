#pragma once
// What the scenario tests of lesson 2 share: the keys that get a pupil
// through its waits, the caliper picture the lesson takes its images from,
// and where the vernier stands on a snapshot.
#include <string>

#include "services/screen/display.h"
#include "support/images.h"
#include "support/runner.h"
#include "support/shared_keys.h"

namespace vm::test {

// From the main menu into lesson 2.
inline const std::string kStartLesson = kStartLessonTwo;
// Three steps down from the start put the arrow's point on the VERDER box.
inline constexpr const char* kClick = "<down><down><down> ";
// The mouse clicks VERDER: the arrow's point goes to (556, 130).
inline constexpr const char* kMouseClick = "<click 556 130>";
// Keys (or mouse tokens) that drag the vernier `tenths` to the right (left
// when negative) over the scale region, a pixel a tenth, in strokes that
// stay on the screen, each pressed, moved in two moves and released.
std::string vernier_drag(int tenths);

std::string repeat(const std::string& keys, int times);

// Keys that take the lesson from the main menu to a point of its path,
// clicking through and answering every problem without looking.
std::string keys_to_zero_mark_problems();  // Screens 1–7 and the demonstration
std::string keys_to_whole_mm_problems();   // ... exercise 1, Screens 8–12 and the practice run
std::string keys_to_tenths_problems();     // ... exercise 2, Screens 13–18
std::string keys_to_results();             // ... exercise 3

// A snapshot's pixel in mode 2: 1 white, 0 black.
inline int bit(const Image& image, int x, int y) { return image.at(x, y) == 0xFFFFFF ? 1 : 0; }

// The text from (row, column) to the end of the text panel (or `last`),
// trailing blanks dropped.
std::string line(const Snapshot& snapshot, int row, int column, int last = 62);
// A whole number in the standard form, as printed: " 27 ".
inline std::string number(int value) { return " " + std::to_string(value) + " "; }

// The picture the courseware ships, in the run's folder.
void install_caliper_picture(const Runner& runner);
// That picture as lesson 2 pastes it on its cleared screen.
Display caliper_picture(const Runner& runner);

// Whether rows 41–58 of the snapshot show the vernier image with its zero
// mark at the pixel of `position` (18 + position) and nothing else.
bool vernier_alone_at(const Image& snapshot, const Display& picture, int position);
// The position at which the snapshot shows the vernier alone, or -1.
int vernier_position(const Image& snapshot, const Display& picture);

}  // namespace vm::test
