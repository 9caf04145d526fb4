/*
 * Reads PNG files and X window dumps into the same form, rows of 0xRRGGBB values from the top
 * left, so that pictures from either source can be compared directly. libpng does the decoding of
 * the first; the second is taken apart by hand, from its header fields to the colour masks. Input
 * that cannot be read ends in an exception.
 */
#include "support/images.h"

#include <png.h>

#include <array>
#include <bit>
#include <stdexcept>
#include <string>

#include "support/runner.h"

namespace vm::test {
namespace {

uint32_t word(const std::string& bytes, size_t at, bool big_endian = true) {
    uint32_t v = 0;
    // Bytes 01 02 03 04 give 0x01020304 in big-endian order and 0x04030201 otherwise.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + (big_endian ? i : 3 - i)]);
    return v;
}

// The 8 bits of a colour component under its mask.
uint32_t component(uint32_t pixel, uint32_t mask) {
    // Under the mask 0xFF00 the pixel 0x123456 is shifted by 8 and gives 0x34.
    return ((pixel & mask) >> std::countr_zero(mask)) & 0xFF;
}

}  // namespace

Image read_png(const std::filesystem::path& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) throw std::runtime_error("bad PNG " + path.string());
    // The format must be set before the buffer is sized, as PNG_IMAGE_SIZE depends on it; libpng
    // converts other kinds of PNG to it.
    png.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) throw std::runtime_error("bad PNG");
    Image image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
    for (size_t i = 0; i + 2 < bytes.size(); i += 3)
        image.rgb.push_back(uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2]);
    return image;
}

Image read_xwd(const std::filesystem::path& path) {
    std::string bytes = read_file(path);
    // The header: 25 big-endian 32-bit fields, then the window name.
    std::array<uint32_t, 25> h{};
    for (size_t i = 0; i < h.size(); ++i) h[i] = word(bytes, 4 * i);
    enum { kHeaderSize = 0, kWidth = 4, kHeight = 5, kByteOrder = 7, kBitsPerPixel = 11, kBytesPerLine = 12,
           kRedMask = 14, kGreenMask = 15, kBlueMask = 16, kColours = 19 };
    if (h[kBitsPerPixel] != 32) throw std::runtime_error("a screenshot of " + std::to_string(h[kBitsPerPixel]) + " bits a pixel");
    // The header size includes the window name, and each colour table entry takes 12 bytes: a
    // header of 110 and 256 colours put the pixels at 3182.
    size_t pixels = h[kHeaderSize] + 12 * h[kColours];
    Image image{static_cast<int>(h[kWidth]), static_cast<int>(h[kHeight]), {}};
    // `word` does not check its position, so this must come before the pixel loop.
    if (bytes.size() < pixels + size_t{h[kBytesPerLine]} * h[kHeight]) throw std::runtime_error("a cut-off screenshot");
    image.rgb.resize(static_cast<size_t>(image.width) * image.height);
    bool big_endian = h[kByteOrder] != 0;  // 0: least significant byte first
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Rows are stepped by the dump's own line length, which may include padding after the
            // last pixel.
            uint32_t p = word(bytes, pixels + y * h[kBytesPerLine] + 4 * x, big_endian);
            image.rgb[static_cast<size_t>(y) * image.width + x] =
                component(p, h[kRedMask]) << 16 | component(p, h[kGreenMask]) << 8 | component(p, h[kBlueMask]);
        }
    }
    return image;
}

}  // namespace vm::test
