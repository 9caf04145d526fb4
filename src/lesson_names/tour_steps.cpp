/*
 * Describes the tour as constant tables and supplies the test that ends each stretch. A step's
 * marker script draws a path from the title box, and its stretches retrace that path leg by leg,
 * so the script and the stretches have to be changed together. On each leg the two strokes sit on
 * either side of the line and meet at the end that leads the movement. A positive step is paired
 * with an upper limit and a negative one with a lower limit; a mismatched pair would carry the
 * chevron away from its limit instead of on to the next leg.
 */
#include "lesson_names/tour_steps.h"

namespace vm {
namespace {

constexpr Axis H = Axis::Horizontal;
constexpr Axis V = Axis::Vertical;
constexpr Continue kAtMost = Continue::AtMost;
constexpr Continue kAtLeast = Continue::AtLeast;
constexpr Continue kBelow = Continue::Below;
constexpr Continue kAbove = Continue::Above;

// Strokes read as in the table of stretches: on a horizontal stretch
// {{0, 71}, {10, 74}} is (x,71)–(x+10,74); on a vertical one {{0, 519},
// {-5, 514}} is (519,y)–(514,y−5).
constexpr Stretch kFixedJaw[] = {
    {H, 481, 2, kAtMost, 509, {{0, 71}, {10, 74}}, {{0, 79}, {10, 76}}},
    {V, 81, 1, kAtMost, 90, {{0, 519}, {-5, 514}}, {{0, 521}, {-5, 526}}},
    {H, 500, -6, kAtLeast, 72, {{0, 91}, {10, 88}}, {{0, 93}, {10, 96}}},
    {V, 86, -1, kAtLeast, 65, {{0, 69}, {5, 63}}, {{0, 71}, {5, 77}}},
    {H, 59, -0.5f, kAtLeast, 56, {{0, 64}, {10, 61}}, {{0, 66}, {10, 69}}},
};

// The script goes right from (518,75) to x = 626, up to y = 7 and then left. The first leg stops
// at p = 615, which puts the tip at 625, just short of the corner. The second climbs with its
// strokes on either side of x = 626, and the third runs left around y = 7.
constexpr Stretch kInsideJaws[] = {
    {H, 519, 4, kBelow, 616, {{0, 71}, {10, 74}}, {{0, 79}, {10, 76}}},
    {V, 69, -2, kAbove, 13, {{5, 619}, {0, 625}}, {{5, 633}, {0, 627}}},
    {H, 615, -8, kAbove, 115, {{0, 6}, {10, 3}}, {{0, 8}, {10, 11}}},
};

constexpr Stretch kDepthGauge[] = {
    {H, 489, 2, kBelow, 589, {{0, 71}, {10, 74}}, {{0, 79}, {10, 76}}},
    {V, 74, -1, kAbove, 50, {{0, 593}, {-5, 599}}, {{0, 607}, {-5, 601}}},
};

// The one path that leaves the box on its left side, at x = 300. The last frame is p = 123 with
// the tip at 113, where the arms of the script's arrowhead end, so erasing the chevron spares the
// arrowhead.
constexpr Stretch kSlidingJaw[] = {
    {H, 299, -2, kAbove, 121, {{-10, 74}, {0, 71}}, {{-10, 76}, {0, 79}}},
};

// The short climb has only four frames, p = 74 to 71, because this path rises just ten pixels
// before it turns left.
constexpr Stretch kVernier[] = {
    {H, 411, 1, kBelow, 430, {{10, 74}, {0, 71}}, {{10, 76}, {0, 79}}},
    {V, 74, -1, kAbove, 70, {{-5, 439}, {0, 434}}, {{-5, 441}, {0, 444}}},
    {H, 439, -4, kAbove, 189, {{-10, 64}, {0, 61}}, {{-10, 66}, {0, 69}}},
};

// Courseware text, verbatim.
constexpr TourStep kSteps[] = {
    {"V A S T E - B E K.", 480, "bm480,75r40d17l450u27l20nm+10,-3nm+10,+3",
     "Druk op de spatiebalk voor het volgende onderdeel.", kFixedJaw},
    {"B I N N E N B E K K E N.", 518, "bm518,75r108u68m8,7d9r15nm-10,-3nm-10,+3 br44nm+10,-3nm+10,+3r48u9", "",
     kInsideJaws},
    {"L I N I A A L.", 426,
     "bm426,75r40u12r70u12nm-6,+5nm+6,+5d12l70u12nm-6,+5nm+6,+5d12l70u12nm-6,+5nm+6,+5d12l70u12nm-6,+5nm+6,+5d12l70u"
     "12nm-6,+5nm+6,+5d12l70d30l120u42nm-6,+5nm+6,+5",
     "", {}},
    {"D I E P T E M A A T.", 489, "bm489,75r111u33nm-6,+5nm+6,+5", "", kDepthGauge},
    {"L O S S E - B E K.", 462, "bm300,75l197nm+10,-5nm+10,+5", "", kSlidingJaw},
    {"N O N I U S.", 410, "bm410,75r30u10l266u12nm-5,+5nm+5,+5d12l50u12nm-5,+5nm+5,+5", "", kVernier},
};

}  // namespace

// Tested before each frame, the first included. From 481 by 2, AtMost 509 still draws a frame at
// 509, while Below 509 would stop after 507. The half-pixel step of the fixed jaw is exact in a
// float, so its AtLeast 56 does reach 56.
bool Stretch::continues(float p) const {
    switch (condition) {
    case Continue::AtMost: return p <= limit;
    case Continue::AtLeast: return p >= limit;
    case Continue::Below: return p < limit;
    case Continue::Above: return p > limit;
    }
    // Reached only if the condition holds none of the four enumerators; the stretch then ends at
    // once. Having no default case lets compilers warn when a new enumerator is not handled.
    return false;
}

// The order of the table is the order of the tour. The spans inside the steps view constant tables
// too, so they stay valid for the whole run.
std::span<const TourStep> tour_steps() { return kSteps; }

}  // namespace vm
