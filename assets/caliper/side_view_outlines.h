#pragma once
// The outlines of the caliper seen from the side, as draw scripts of absolute
// moves on the 640 × 200 picture: drawn into the caliper picture, and traced
// by the desktop icon so that it shows the same caliper.
#include <string_view>

namespace vm::caliper {

// The fixed head with the fixed jaw below the beam and the left inside jaw above it.
constexpr std::string_view kFixedHead =
    "bm13,26 m24,26 m24,12 m27,9 m30,9 m40,26 m45,26 m47,28 m47,86 m46,87 m43,87"
    " m25,75 m12,62 m11,50 m11,28 m13,26";
// The slider: the right inside jaw, its body over the beam and the sliding jaw.
constexpr std::string_view kSlider =
    "bm50,33 m50,26 m60,9 m63,9 m66,12 m66,26 m214,26 m217,29 m217,51 m216,52"
    " m115,52 m114,62 m102,75 m85,87 m82,87 m81,86 m81,33 m50,33";
// The window between the slider's top bar and its vernier plate, through
// which the main scale shows, and the plate's left end.
constexpr std::string_view kSliderInside = "bm81,33 m217,33 bm81,47 m217,47 bm85,47 m85,52 m115,52";
// The beam's edges where the heads do not cover them, and its end.
constexpr std::string_view kBeam =
    "bm48,31 m49,31 bm218,31 m559,31 m560,32 m560,49 m559,50 m218,50 bm80,50 m48,50";

// The main scale: 0 mm at x = 91, 3 pixels a millimetre, marks hanging down
// to the vernier plate's edge (y 46).
constexpr int kScaleZero = 91;
constexpr int kPixelsPerMm = 3;
constexpr int kMarkBottom = 46;

// The locking screw on the slider's top bar, its head and its shank.
constexpr int kScrewHeadLeft = 158, kScrewHeadTop = 17, kScrewHeadRight = 178, kScrewHeadBottom = 22;
constexpr int kScrewShankLeft = 164, kScrewShankRight = 172, kScrewShankBottom = 25;

}  // namespace vm::caliper
