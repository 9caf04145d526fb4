/*
 * Packs screen pixels into a buffer, draws them back, and moves the buffer's bytes to and from
 * picture files. A capture or a load fills the header from which paste and picture_file then take
 * the dimensions. The checks come before the first write, so a refused call leaves buffer and
 * display unchanged.
 */
#include "services/screen/image_buffer.h"

#include <algorithm>

#include "services/recovery/basic_error.h"

namespace vm {
namespace {

void require(bool condition, int code = kIllegalFunctionCall) {
    if (!condition) throw BasicError(code);
}

size_t row_bytes(int width_bits) { return (static_cast<size_t>(width_bits) + 7) / 8; }

}  // namespace

// For example, 10 pixels of 2 bits are 20 bits, so 3 bytes a row; 5 rows take 4 + 15 = 19 bytes.
size_t ImageBuffer::size_for(int width_bits, int height) { return 4 + static_cast<size_t>(height) * row_bytes(width_bits); }

void capture(Display& display, ImageBuffer& buffer, int x1, int y1, int x2, int y2) {
    require(display.is_graphics());
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // With the corners sorted, two opposite ones inside mean the whole rectangle is.
    require(display.inside(x1, y1) && display.inside(x2, y2));
    const int bpp = display.bits_per_pixel();
    const int width_bits = (x2 - x1 + 1) * bpp;
    const int height = y2 - y1 + 1;
    require(ImageBuffer::size_for(width_bits, height) <= buffer.capacity_bytes());
    auto bytes = buffer.bytes();
    bytes[0] = static_cast<uint8_t>(width_bits & 0xFF);
    bytes[1] = static_cast<uint8_t>(width_bits >> 8);
    bytes[2] = static_cast<uint8_t>(height & 0xFF);
    bytes[3] = static_cast<uint8_t>(height >> 8);
    const size_t stride = row_bytes(width_bits);
    for (int r = 0; r < height; ++r) {
        uint8_t* row = &bytes[4 + r * stride];
        // Pixels are ORed in below, so old contents must go first; this also zeroes the padding
        // bits.
        std::fill(row, row + stride, uint8_t{0});
        for (int c = 0; c <= x2 - x1; ++c) {
            int bit = c * bpp;
            // At 2 bits a pixel, c = 1 gives bit 2 and shift 4, so bits 5–4; c = 4 starts the next
            // byte.
            row[bit / 8] |= static_cast<uint8_t>(display.pixel(x1 + c, y1 + r) << (8 - bpp - bit % 8));
        }
    }
}

void paste(Display& display, const ImageBuffer& buffer, int x, int y, PasteMode mode) {
    require(display.is_graphics());
    const int bpp = display.bits_per_pixel();
    const int width = buffer.width_bits() / bpp;
    const int height = buffer.height();
    // A buffer never filled is all zeros and is refused here.
    require(width > 0 && height > 0);
    // A loaded file can bring any header, so its size is checked before rows are read.
    require(ImageBuffer::size_for(buffer.width_bits(), height) <= buffer.capacity_bytes());
    require(display.inside(x, y) && display.inside(x + width - 1, y + height - 1));
    const size_t stride = row_bytes(buffer.width_bits());
    const uint8_t mask = static_cast<uint8_t>((1 << bpp) - 1);
    auto bytes = buffer.bytes();
    for (int r = 0; r < height; ++r) {
        const uint8_t* row = &bytes[4 + r * stride];
        for (int c = 0; c < width; ++c) {
            int bit = c * bpp;
            auto v = static_cast<uint8_t>((row[bit / 8] >> (8 - bpp - bit % 8)) & mask);
            // A second Xor paste at the same place restores the earlier pixels.
            if (mode == PasteMode::Xor) v ^= display.pixel(x + c, y + r);
            display.set_pixel(x + c, y + r, v);
        }
    }
    display.touch();
}

void load_picture(ImageBuffer& buffer, std::span<const uint8_t> file) {
    require(file.size() >= 7 && file[0] == 0xFD, kBadFileMode);
    // Low byte first; the segment and offset before it are ignored.
    size_t length = file[5] | (file[6] << 8);
    require(file.size() >= 7 + length, kInputPastEnd);
    require(length <= buffer.capacity_bytes());
    std::copy_n(file.begin() + 7, length, buffer.bytes().begin());
}

std::vector<uint8_t> picture_file(const ImageBuffer& buffer) {
    size_t length = ImageBuffer::size_for(buffer.width_bits(), buffer.height());
    const uint8_t header[] = {0xFD, 0x00, 0xB8, 0x00, 0x00, static_cast<uint8_t>(length & 0xFF),
                              static_cast<uint8_t>(length >> 8)};
    std::vector<uint8_t> file(sizeof header + length);
    std::copy(std::begin(header), std::end(header), file.begin());
    std::copy_n(buffer.bytes().begin(), length, file.begin() + sizeof header);
    return file;
}

}  // namespace vm
