/*
 * Converts pointer goals into the same presses the cursor keys would make, and tracks a drag as an
 * offset from where it began.
 */
#include "services/input/mouse_steering.h"

#include <cstdlib>

namespace vm {
namespace {

int distance(Place a, Place b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

}  // namespace

Place steer_by_keys(Place from, Place goal, std::string_view keys, const KeyStep& step,
                    const std::function<void(char scan)>& press) {
    for (;;) {
        char best = 0;
        Place best_place = from;
        for (char scan : keys) {
            Place to = step(from, scan);
            // Strictly nearer: the first key wins a tie, and the whole-number distance falls with
            // every press, so the loop must end.
            if (distance(to, goal) < distance(best_place, goal)) {
                best = scan;
                best_place = to;
            }
        }
        if (best == 0) return from;
        press(best);
        from = best_place;
    }
}

std::optional<Place> MouseDrag::take(const PointerEvent& event, bool grabbed, Place at) {
    if (grabbed) {
        from_ = Place{event.x, event.y};
        grabbed_at_ = at;
        return at;
    }
    if (event.kind != PointerEvent::Kind::Move) from_.reset();
    if (!from_ || event.kind != PointerEvent::Kind::Move) return std::nullopt;
    // Grabbed at (100, 50) with the mouse at (10, 10), a move to (13, 8) asks for (103, 48).
    return Place{grabbed_at_.x + event.x - from_->x, grabbed_at_.y + event.y - from_->y};
}

}  // namespace vm
