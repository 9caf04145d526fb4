// Build-time tool: the desktop icon, drawn from the courseware's own caliper
// picture: the jaws of the caliper, cropped from the picture and scaled into
// a square of SIZE pixels, white on black like the lessons' screen. The
// picture's pixels are 2.4 times as tall as wide, as on the 4:3 screen.
//
//   make_icon VELMORLO.BIN SIZE OUTPUT.png
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/png_writer.h"
#include "services/image_buffer.h"

namespace {

// The fixed head and the slider with their jaws, inside jaws included.
constexpr int kLeft = 6, kTop = 5, kRight = 126, kBottom = 95;  // exclusive right and bottom
constexpr double kPixelAspect = 2.4;                            // height over width
constexpr int kSamples = 6;                                     // per icon pixel and axis

vm::Frame icon(const vm::Display& display, int size) {
    double width = kRight - kLeft, height = (kBottom - kTop) * kPixelAspect;
    double scale = size / std::max(width, height);  // icon pixels per source column
    double offset_x = (size - width * scale) / 2, offset_y = (size - height * scale) / 2;
    vm::Frame frame{size, size, std::vector<uint32_t>(static_cast<size_t>(size) * size)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int lit = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    double column = (x + (sx + 0.5) / kSamples - offset_x) / scale;
                    double row = (y + (sy + 0.5) / kSamples - offset_y) / scale / kPixelAspect;
                    if (column < 0 || row < 0 || column >= width || row >= kBottom - kTop) continue;
                    lit += display.pixel(kLeft + static_cast<int>(column), kTop + static_cast<int>(row)) != 0;
                }
            }
            // Thin lines thinned further by the scaling keep some strength.
            double coverage = std::sqrt(static_cast<double>(lit) / (kSamples * kSamples));
            auto level = static_cast<uint32_t>(std::lround(coverage * 255));
            frame.rgb[static_cast<size_t>(y) * size + x] = level << 16 | level << 8 | level;
        }
    }
    return frame;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_icon VELMORLO.BIN SIZE OUTPUT.png\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
    int size = std::stoi(argv[2]);
    vm::Display display;
    display.select_mode(2);
    vm::ImageBuffer picture(8092);
    try {
        vm::load_picture(picture, file);
        vm::paste(display, picture, 0, 0, vm::PasteMode::Xor);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_icon: %s: %s\n", argv[1], e.what());
        return 1;
    }
    if (!vm::write_png(argv[3], icon(display, size))) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
