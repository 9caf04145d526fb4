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
void pointer_wait(Services& sv, const ClickWaitParameters& p, const ColumnActions* column) {
    Point at = p.start;
    ShownArrow arrow(sv.display, p.arrow, at);
    if (column && column->shown) column->shown();
    for (;;) {
        std::string key = sv.keyboard.poll();
        if (key == " ") {
            if (p.target.contains(at)) {
                arrow.remove();
                return;
            }
            if (p.help && p.help->area.contains(at)) {
                p.help->show();
            } else {
                p.miss();
            }
            continue;
        }
        if (key.size() < 2) continue;  // no key, or an ordinary one
        switch (key.back()) {
        case 'H':
            if (at.y > p.limits.top) at.y -= p.step.y;
            break;
        case 'M':
            if (column) {
                column->right();
            } else if (at.x < p.limits.right) {
                at.x += p.step.x;
            }
            break;
        case 'P':
            if (at.y < p.limits.bottom) at.y += p.step.y;
            break;
        case 'K':
            if (column) {
                column->left();
            } else if (at.x > p.limits.left) {
                at.x -= p.step.x;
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
