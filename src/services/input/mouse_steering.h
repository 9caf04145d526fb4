#pragma once
// The mouse steering what the cursor keys steer, by the keys' own steps: a
// pointer arrow, a highlight on a strip, a vernier. Where the mouse points
// (or how far it has dragged) gives a goal; the keys whose steps bring the
// thing nearer to it are pressed one at a time, so that it stops where the
// keys could have put it, within their limits, having passed where they
// would have passed.
#include <functional>
#include <optional>
#include <string_view>

#include "services/frontend.h"

namespace vm {

// A place in the picture's pixels, or of whatever the keys move.
struct Place {
    int x = 0;
    int y = 0;
    bool operator==(const Place&) const = default;
};

// Where one press of the cursor key `scan` moves the thing steered from
// `from`: `from` itself where the key does nothing.
using KeyStep = std::function<Place(Place from, char scan)>;

// Presses, through `press`, the key among `keys` whose step leaves the thing
// nearest to `goal` (the first of `keys` on a tie), as long as one brings it
// nearer; returns where it ends. The distance counts pixels across and down alike.
Place steer_by_keys(Place from, Place goal, std::string_view keys, const KeyStep& step,
                    const std::function<void(char scan)>& press);

// A drag with the left button: it starts with a press on what can be
// dragged and ends with the release, wherever the mouse then is.
class MouseDrag {
public:
    // Takes a mouse event. `grabbed`: the event is a press on what can be
    // dragged, which stands at `at`; it starts the drag. Returns where the
    // thing dragged is asked to be: at the press, where it stands; at a move
    // during the drag, where it stood at the press moved as far as the mouse
    // has moved since. Nothing for any other event.
    std::optional<Place> take(const PointerEvent& event, bool grabbed, Place at);
    bool active() const { return from_.has_value(); }

private:
    std::optional<Place> from_;  // the mouse at the press
    Place grabbed_at_;           // the thing dragged at the press
};

}  // namespace vm
