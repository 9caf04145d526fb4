#pragma once
// Lesson 2 driven the way a pupil takes it: every problem is read off the
// screen (the target from its text, or the vernier from its pixels) before
// the keys that answer it are typed.
#include <string>

#include "lesson_vernier/lesson_two_support.h"
#include "support/live_run.h"

namespace vm::test {

// What a problem asked and what the pupil answered, in its own unit: whole
// millimetres in parts 1 and 2, tenths in part 3. `vernier` is the reading
// (tenths) the vernier showed when the answer was given.
struct Answer {
    int asked = 0;
    int given = 0;
    int vernier = 0;
};

class Pupil {
public:
    Pupil(LiveRun& run, const Display& picture) : run_(run), picture_(picture) {}

    // The screen now: its text, and its pixels in `seen()`.
    Snapshot look();
    const Image& seen() const { return seen_; }
    void type(const std::string& keys) { run_.type(keys); }
    // Clicks VERDER: with the keys from where every click wait starts, or
    // with the mouse.
    void click() { run_.type(by_mouse ? kMouseClick : kClick); }

    // One problem of each exercise, up to the answer's confirmation. A wrong
    // answer in part 1 runs the vernier to the end of its range, in part 2
    // takes the next number of the strip, in part 3 one tenth more.
    Answer zero_mark_problem(bool right);
    Answer whole_mm_problem(bool right);
    Answer tenths_problem(bool right);

    int vernier = 270;   // where the vernier stands when exercise part 1 starts
    int highlighted = 0;  // the number under the strip's cursor
    // The pupil drags the vernier, clicks the strip's numbers and VERDER with
    // the mouse instead of the cursor keys; the space bar still answers.
    bool by_mouse = false;

private:
    // Moves the vernier `tenths` to the right (left when negative): by the
    // cursor keys `right` and `left` of `step` tenths each, or by dragging it.
    void slide(int tenths, int step, const std::string& right, const std::string& left);

    LiveRun& run_;
    const Display& picture_;
    Image seen_;
    int looks_ = 0;
};

// A live run with the shipped picture, and a pupil taking it.
struct LessonTwoRun {
    LessonTwoRun() : picture(load(runner)) {}
    static Display load(const Runner& runner) {
        install_caliper_picture(runner);
        return caliper_picture(runner);
    }

    Runner runner;
    Display picture;
    LiveRun run{runner};
    Pupil pupil{run, picture};
};

// The number that follows `label` on row `row` of a snapshot.
float number_after(const Snapshot& snapshot, int row, const std::string& label);

}  // namespace vm::test
