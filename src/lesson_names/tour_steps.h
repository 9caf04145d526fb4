#pragma once
// The parts tour as data: for each part its spaced title, its title box, the
// marker script that draws the path to the part, and the stretches along
// which the running chevron travels that path.
#include <span>
#include <string_view>

namespace vm {

// A stretch is one straight run of the path. The chevron's position p is x
// on a horizontal stretch and y on a vertical one; it starts at `start`,
// moves by `step` a frame and goes on while the condition holds.
enum class Axis { Horizontal, Vertical };
enum class Continue { AtMost, AtLeast, Below, Above };

// A stroke end: `along` is added to p, `across` is the other coordinate.
struct StrokeEnd {
    float along;
    float across;
};

struct Stroke {
    StrokeEnd from;
    StrokeEnd to;
};

struct Stretch {
    Axis axis;
    float start;
    float step;
    Continue condition;
    float limit;
    Stroke stroke1;
    Stroke stroke2;

    bool continues(float p) const;
};

struct TourStep {
    std::string_view title;
    float box_right;               // the title box is (300,70)–(box_right,80)
    std::string_view marker;       // drawing script
    std::string_view prompt;       // printed at row 15, column 25 when not empty
    std::span<const Stretch> chevron;  // none: the step waits for the space bar
};

// "Vaste bek", "Binnenbekken", "Liniaal", "Dieptemaat", "Losse bek", "Nonius".
std::span<const TourStep> tour_steps();

}  // namespace vm
