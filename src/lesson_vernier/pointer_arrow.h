#pragma once
// The pointer arrow: an arrow image steered over a graphics screen with the
// cursor keys, shown and hidden by exclusive-or pasting, and the click wait
// built on it, where the space bar is the click. The mouse steers the arrow
// too, by the keys' steps (the arrow's point goes where the keys can put it
// nearest to the mouse), and a press of its left button is the space bar.
// One mechanism serves every lesson; each lesson gives its own arrow,
// positions, limits and boxes.
#include <functional>
#include <optional>

#include "services/screen/image_buffer.h"
#include "services/services.h"

namespace vm {

using Point = Place;

// Where a click counts: strictly inside these bounds, left < x < right and
// top < y < bottom. The bounds are the box's own, as its hit test states
// them, so they need not be symmetric around the drawn outline.
struct HitArea {
    int left;
    int top;
    int right;
    int bottom;
    bool contains(Point p) const { return left < p.x && p.x < right && top < p.y && p.y < bottom; }
};

// How far the arrow may go: a step left is taken only while x > left, right
// while x < right, up while y > top and down while y < bottom.
struct PointerLimits {
    int left;
    int top;
    int right;
    int bottom;
};

// A second box whose click does not end the wait: `show` runs (a help page
// until the pupil is done with it) and the pupil goes on steering.
struct HelpBox {
    HitArea area;
    std::function<void()> show;
};

struct ClickWaitParameters {
    const ImageBuffer& arrow;  // its top-left pixel is the arrow's point
    Point start;               // where every wait begins
    Point step;                // one cursor key moves the arrow this far
    PointerLimits limits;
    HitArea target;                  // a click here ends the wait
    std::function<void()> miss;      // a click elsewhere: the miss message and its pause
    std::optional<HelpBox> help;     // none in lesson 2
};

// What the left and right keys slide in a column pointer, dragged with the
// mouse: a press inside `grip` takes hold of it, and every move until the
// release slides it by the keys' steps as far across as the mouse moved.
struct SlideByDrag {
    HitArea grip;
    std::function<int()> at;                  // where it stands, in pixels across
    std::function<int(int from, char scan)> step;  // where the key `scan` would slide it from `from`
};

// Takes a mouse event for what `slide` slides: a press inside its grip
// starts a drag, and each move during it presses, through `press`, the
// left and right keys that slide it as far as the mouse moved. False when
// the event is none of the drag's (a press elsewhere, or a move without one).
bool slide_by_drag(MouseDrag& drag, const PointerEvent& event, const SlideByDrag& slide,
                   const std::function<void(char scan)>& press);

// The caller's part in a column pointer, where the arrow only moves up and
// down and the left and right keys belong to the caller.
struct ColumnActions {
    std::function<void()> right;
    std::function<void()> left;
    std::function<void()> redraw;     // after every extended key, before the arrow moves
    std::function<void()> after_key;  // optional: after the arrow has moved
    std::function<void()> shown;      // optional: once the arrow is first on the screen
    std::optional<SlideByDrag> drag{};  // optional: the mouse slides what right and left slide
};

// Returns when the pupil clicks inside the target; the arrow is then off the screen.
void click_wait(Services& services, const ClickWaitParameters& parameters);

// The same wait with the arrow locked to the column of the start point.
void column_pointer(Services& services, const ClickWaitParameters& parameters, const ColumnActions& actions);

}  // namespace vm
