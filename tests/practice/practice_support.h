#pragma once
// What the practice mode's tests share: the menu key of each vernier, the
// keys that get a round to its first setting problem, the vernier read off
// a snapshot's pixels as a pupil reads it, and readings written as the
// screen writes them.
#include <string>
#include <vector>

#include "practice/vernier_kind.h"
#include "support/images.h"
#include "support/runner.h"
#include "support/shared_keys.h"

namespace vm::test {

// Courseware text, verbatim: the practice menu's prompt and its stop.
inline const std::string kOnThePracticeMenu = "Maak je keuze !";
inline const std::string kPracticeStop = "7. Stoppen.";

// The menu key of a round on `kind`, with or without a zero error, pressed
// on the practice menu and expecting the round's title.
std::string menu_key(const VernierKind& kind, bool with_zero_error);
// Every reading problem of a plain round answered with nothing, up to the
// first setting problem.
std::string keys_past_the_reading_problems();
// In a setting problem: the vernier back to 0 mm, then to `reading` (hundredths).
std::string keys_to_reading(const VernierKind& kind, int reading);

// A snapshot's pixel in mode 2: 1 white, 0 black.
inline int lit(const Image& image, int x, int y) { return image.at(x, y) == 0xFFFFFF ? 1 : 0; }

// What a snapshot's pixels show in the vernier's rows.
struct SeenVernier {
    std::vector<int> scale_marks;    // columns of the main scale's marks
    std::vector<int> vernier_marks;  // columns of the vernier's marks, left to right
    std::vector<int> lined_up;       // indexes of the vernier marks on a main-scale mark
    std::vector<int> long_marks;     // indexes of the marks that reach down to the figures
};
SeenVernier see_vernier(const Image& snapshot);
// The reading the pupil takes from the first line-up: the main-scale
// millimetre it stands on, less the vernier's length up to that mark.
int reading_seen(const VernierKind& kind, const Image& snapshot);

// The whole of a row, trailing blanks dropped.
std::string row_text(const Snapshot& snapshot, int row);
// The columns lit in pixel row y.
std::vector<int> lit_columns(const Image& snapshot, int y);

}  // namespace vm::test
