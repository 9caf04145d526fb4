#pragma once
// Pictures the tests compare: the runner's PNG snapshots and screenshots of
// the X server (xwd's format).
#include <cstdint>
#include <filesystem>
#include <vector>

namespace vm::test {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB, row by row
    uint32_t at(int x, int y) const { return rgb.at(static_cast<size_t>(y) * width + x); }
};

Image read_png(const std::filesystem::path& path);
// A true-colour dump as `xwd` writes it.
Image read_xwd(const std::filesystem::path& path);

}  // namespace vm::test
