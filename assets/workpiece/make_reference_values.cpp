// Build-time tool: writes the reference values file MEETGEGE.VES for the
// workpiece of lesson 3's drawing.
//
//   make_reference_values OUTPUT
//
// The workpiece is a bridge-shaped block of 138.50 mm, 45.00 mm high: four
// steps rise on the left to the top beam, three steps fall from it on the
// right, and the arch below the beam steps up from the base on both sides.
// The dimensions are laid out here as a machinist would take them from the
// block: step heights and underside levels above the base, and the positions
// of the block's faces along its length, measured from the left end. Every
// dimension the drawing marks is then a difference of these, so the values
// agree with each other as the drawing implies (measure 2 = 1 + 5, the
// total height is the same at both ends and under the arch, and so on).
// All figures are hundredths of a millimetre; a caliper reads to 0.05 mm.
#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "services/numbers/number_format.h"

namespace {

// Heights above the base.
constexpr int kLeftFoot = 1595;                     // the first step on the left
constexpr std::array<int, 3> kLeftRises = {1255, 820, 830};   // steps 2, 3 and 4
constexpr int kRightEnd = 1945;                     // the right end face
constexpr std::array<int, 3> kRightRises = {855, 850, 850};   // the three steps up to the beam
constexpr int kHeight = kLeftFoot + kLeftRises[0] + kLeftRises[1] + kLeftRises[2];
static_assert(kHeight == kRightEnd + kRightRises[0] + kRightRises[1] + kRightRises[2],
              "the beam's top is flat and the block stands on a flat base");
// The underside of the arch: its four levels above the base, lowest first.
constexpr std::array<int, 4> kArchLevels = {800, 1595, 2405, 3195};

// Faces along the length, from the left end.
constexpr int kLength = 13850;
constexpr std::array<int, 3> kLeftRisers = {695, 1805, 2700};       // steps 2, 3 and 4
constexpr std::array<int, 3> kRightRisers = {13100, 12045, 11000};  // right end inwards
constexpr std::array<int, 4> kArchLeft = {2400, 3505, 4400, 5300};  // from the base up
constexpr std::array<int, 4> kArchRight = {11405, 10400, 9695, 8705};

std::array<int, 30> dimensions() {
    const int step2 = kLeftFoot + kLeftRises[0];
    const int step3 = step2 + kLeftRises[1];
    const int right2 = kRightEnd + kRightRises[0];
    const int right3 = right2 + kRightRises[1];
    return {
        // 1–7: the steps on the left, from the base and one by one.
        kLeftFoot, step2, step3, kHeight, kLeftRises[0], kLeftRises[1], kLeftRises[2],
        // 8–14: the steps on the right.
        kRightEnd, right2, right3, kHeight, kRightRises[0], kRightRises[1], kRightRises[2],
        // 15–18: along the top, riser to riser, and the whole length.
        kRightRisers[2] - kLeftRisers[2], kRightRisers[1] - kLeftRisers[1], kRightRisers[0] - kLeftRisers[0],
        kLength,
        // 19–22: the arch's width at each level, from the top down.
        kArchRight[3] - kArchLeft[3], kArchRight[2] - kArchLeft[2], kArchRight[1] - kArchLeft[1],
        kArchRight[0] - kArchLeft[0],
        // 23–27: from the top down to each level of the underside, and to the base.
        kHeight - kArchLevels[3], kHeight - kArchLevels[2], kHeight - kArchLevels[1], kHeight - kArchLevels[0],
        kHeight,
        // 28–30: the left end to the arch, step 2 to the arch, the arch to the right end.
        kArchLeft[1], kArchLeft[2] - kLeftRisers[0], kLength - kArchRight[2],
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_reference_values OUTPUT\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    for (int hundredths : dimensions()) out << vm::format_picture("###.##", static_cast<float>(hundredths) / 100) << "\r\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_reference_values: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
