#include "lesson_vernier/pointer_arrow.h"

#include <string>
#include <string_view>

namespace vm {
namespace {

// The arrow on the screen. Exclusive-or pasting twice at one point restores
// what lay underneath, so no background is saved.
class ShownArrow {
public:
    ShownArrow(Display& display, const ImageBuffer& image, Point at) : display_(display), image_(image), at_(at) {
        toggle(at_);
    }
    // Also when `to` is where the arrow stands: it is then removed and shown again.
    void move_to(Point to) {
        toggle(at_);
        toggle(to);
        at_ = to;
    }
    void remove() { toggle(at_); }

private:
    void toggle(Point p) { paste(display_, image_, p.x, p.y, PasteMode::Xor); }

    Display& display_;
    const ImageBuffer& image_;
    Point at_;
};

// Where one cursor key puts the arrow; in a column pointer left and right
// leave it where it is (they belong to the caller).
Point arrow_step(const ClickWaitParameters& wait, bool column, Point at, char scan) {
    switch (scan) {
    case scan_code::kCursorUp:
        if (at.y > wait.limits.top) at.y -= wait.step.y;
        break;
    case scan_code::kCursorRight:
        if (!column && at.x < wait.limits.right) at.x += wait.step.x;
        break;
    case scan_code::kCursorDown:
        if (at.y < wait.limits.bottom) at.y += wait.step.y;
        break;
    case scan_code::kCursorLeft:
        if (!column && at.x > wait.limits.left) at.x -= wait.step.x;
        break;
    default:
        break;
    }
    return at;
}

constexpr std::string_view kArrowKeys = "KMHP";
constexpr std::string_view kSlideKeys = "KM";

// Both waits: `column` is null for the free-moving click wait.
class PointerWait {
public:
    PointerWait(Services& services, const ClickWaitParameters& wait, const ColumnActions* column)
        : services_(services), wait_(wait), column_(column), at_(wait.start), arrow_(services.display, wait.arrow, at_) {
        if (column_ && column_->shown) column_->shown();
    }

    // Until a click inside the target.
    void run() {
        for (;;) {
            KeyOrMouse input = services_.keyboard.poll_with_mouse();
            if (input.mouse) {
                if (follow(*input.mouse)) return;
            } else if (input.key == kSpaceBar) {
                if (click()) return;
            } else if (input.key.size() >= 2) {  // an extended key; ordinary ones do nothing
                press(input.key.back());
            }
        }
    }

private:
    // What one extended key does.
    void press(char scan) {
        if (column_ && scan == scan_code::kCursorRight) column_->right();
        if (column_ && scan == scan_code::kCursorLeft) column_->left();
        at_ = arrow_step(wait_, column_ != nullptr, at_, scan);
        if (column_) column_->redraw();
        arrow_.move_to(at_);
        if (column_ && column_->after_key) column_->after_key();
    }

    // The space bar: true when it ends the wait.
    bool click() {
        if (wait_.target.contains(at_)) {
            arrow_.remove();
            return true;
        }
        if (wait_.help && wait_.help->area.contains(at_)) {
            wait_.help->show();
        } else {
            wait_.miss();
        }
        return false;
    }

    // A mouse event: true when it ends the wait. A press on what the column
    // pointer's caller slides takes hold of it; any other press brings the
    // arrow to the mouse, as a move does, and is the space bar there (a new
    // wait's arrow stands at its start, away from a mouse that did not move).
    bool follow(const PointerEvent& event) {
        if (column_ && column_->drag &&
            slide_by_drag(drag_, event, *column_->drag, [this](char scan) { press(scan); }))
            return false;
        if (event.kind == PointerEvent::Kind::Release) return false;
        steer_by_keys(at_, {event.x, event.y}, kArrowKeys,
                      [this](Place from, char scan) { return arrow_step(wait_, column_ != nullptr, from, scan); },
                      [this](char scan) { this->press(scan); });
        return event.kind == PointerEvent::Kind::Press && click();
    }

    Services& services_;
    const ClickWaitParameters& wait_;
    const ColumnActions* column_;
    Point at_;
    ShownArrow arrow_;
    MouseDrag drag_;
};

}  // namespace

bool slide_by_drag(MouseDrag& drag, const PointerEvent& event, const SlideByDrag& slide,
                   const std::function<void(char scan)>& press) {
    bool grabbed = event.kind == PointerEvent::Kind::Press && slide.grip.contains({event.x, event.y});
    if (!grabbed && !drag.active()) return false;
    if (auto goal = drag.take(event, grabbed, {slide.at(), 0}))
        steer_by_keys({slide.at(), 0}, {goal->x, 0}, kSlideKeys,
                      [&slide](Place from, char scan) { return Place{slide.step(from.x, scan), 0}; }, press);
    return true;
}

void click_wait(Services& services, const ClickWaitParameters& parameters) {
    PointerWait(services, parameters, nullptr).run();
}

void column_pointer(Services& services, const ClickWaitParameters& parameters, const ColumnActions& actions) {
    PointerWait(services, parameters, &actions).run();
}

}  // namespace vm
