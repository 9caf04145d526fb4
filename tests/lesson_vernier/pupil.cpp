/*
 * Answers one problem per call from what the screen shows, by keys or by mouse. Each problem
 * method takes a snapshot, reads the target from its text or the vernier from its pixels, types
 * the answer, and updates `vernier` or `highlighted`. The next call computes its relative moves
 * from those two fields, so they must keep matching the screen.
 */
#include "lesson_vernier/pupil.h"

#include <cmath>
#include <stdexcept>

namespace vm::test {
namespace {

// The keys of exercise part 3 from one reading to another: up and down a
// millimetre while that does not pass the target, then left and right.
std::string tenths_keys(int from, int to) {
    std::string keys;
    // From 270 to 285 gives one <down> and five <right>; from 395 to 405 the limit leaves ten
    // <right>.
    for (; to - from >= 10 && from < 393; from += 10) keys += "<down>";
    for (; from - to >= 10 && from > 19; from -= 10) keys += "<up>";
    for (; from < to; ++from) keys += "<right>";
    for (; from > to; --from) keys += "<left>";
    return keys;
}

}  // namespace

float number_after(const Snapshot& snapshot, int row, const std::string& label) {
    std::string line = snapshot.text_at(row, 1, 80);
    size_t at = line.find(label);
    if (at == std::string::npos) throw std::runtime_error("no \"" + label + "\" on row " + std::to_string(row));
    return std::stof(line.substr(at + label.size()));
}

void Pupil::slide(int tenths, int step, const std::string& right, const std::string& left) {
    if (by_mouse)
        type(vernier_drag(tenths));
    else
        type(repeat(tenths > 0 ? right : left, std::abs(tenths) / step));
}

Snapshot Pupil::look() {
    std::string name = "look" + std::to_string(++looks_);
    Snapshot snapshot = run_.snap(name);
    seen_ = read_png(run_.snapshots() / (name + ".png"));
    return snapshot;
}

Answer Pupil::zero_mark_problem(bool right) {
    Answer a;
    a.asked = static_cast<int>(number_after(look(), 16, "Zet de nonius nul op :"));
    if (right) {
        slide(10 * a.asked - vernier, 10, "<right>", "<left>");
        vernier = 10 * a.asked;
    } else {
        // Runs to the end farther from the target, so the answer is surely wrong: asked 25 gives
        // 0, asked 5 gives 40.
        bool down = a.asked >= 20;
        slide(down ? -450 : 450, 10, "<right>", "<left>");
        vernier = down ? 0 : 400;
    }
    a.given = vernier / 10;
    look();
    a.vernier = vernier_position(seen_, picture_);
    click();
    return a;
}

Answer Pupil::whole_mm_problem(bool right) {
    Answer a;
    look();
    a.vernier = vernier_position(seen_, picture_);
    a.asked = a.vernier / 10;
    // The strip has 40 numbers, so the wrong answer after 39 is 0.
    a.given = right ? a.asked : (a.asked + 1) % 40;
    if (by_mouse) {  // the middle of the number's digits
        int k = a.given % 20;
        type("<click " + std::to_string(28 + 24 * k) + " " + std::to_string(a.given < 20 ? 108 : 124) + "> ");
    } else {
        // Only <right> is used, wrapping past the end: from 35 to 2 takes 7 steps.
        type(repeat("<right>", (a.given - highlighted + 40) % 40) + " ");
    }
    highlighted = a.given;
    return a;
}

Answer Pupil::tenths_problem(bool right) {
    Answer a;
    // Rounded, because a single times ten can land just below the whole number and truncation
    // would lose a tenth.
    a.asked = static_cast<int>(std::lround(number_after(look(), 16, "MAAT :") * 10));
    a.given = right ? a.asked : a.asked + 1;
    if (by_mouse)
        type(vernier_drag(a.given - vernier));
    else
        type(tenths_keys(vernier, a.given));
    vernier = a.given;
    look();
    a.vernier = vernier_position(seen_, picture_);
    type(" ");
    return a;
}

}  // namespace vm::test
