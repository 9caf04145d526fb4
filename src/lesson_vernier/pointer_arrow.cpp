#include "lesson_vernier/pointer_arrow.h"

#include <string>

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

// Both waits: `column` is null for the free-moving click wait.
void pointer_wait(Services& services, const ClickWaitParameters& wait, const ColumnActions* column) {
    Point at = wait.start;
    ShownArrow arrow(services.display, wait.arrow, at);
    if (column && column->shown) column->shown();
    for (;;) {
        std::string key = services.keyboard.poll();
        if (key == kSpaceBar) {
            if (wait.target.contains(at)) {
                arrow.remove();
                return;
            }
            if (wait.help && wait.help->area.contains(at)) {
                wait.help->show();
            } else {
                wait.miss();
            }
            continue;
        }
        if (key.size() < 2) continue;  // no key, or an ordinary one
        switch (key.back()) {
        case scan_code::kCursorUp:
            if (at.y > wait.limits.top) at.y -= wait.step.y;
            break;
        case scan_code::kCursorRight:
            if (column) {
                column->right();
            } else if (at.x < wait.limits.right) {
                at.x += wait.step.x;
            }
            break;
        case scan_code::kCursorDown:
            if (at.y < wait.limits.bottom) at.y += wait.step.y;
            break;
        case scan_code::kCursorLeft:
            if (column) {
                column->left();
            } else if (at.x > wait.limits.left) {
                at.x -= wait.step.x;
            }
            break;
        default:
            break;
        }
        if (column) column->redraw();
        arrow.move_to(at);
        if (column && column->after_key) column->after_key();
    }
}

}  // namespace

void click_wait(Services& services, const ClickWaitParameters& parameters) {
    pointer_wait(services, parameters, nullptr);
}

void column_pointer(Services& services, const ClickWaitParameters& parameters, const ColumnActions& actions) {
    pointer_wait(services, parameters, &actions);
}

}  // namespace vm
