#pragma once
// Image buffers: fixed-size arrays of 16-bit words holding a captured screen
// rectangle (word 0 width in bits, word 1 height, then the packed rows, the
// leftmost pixel in the most significant bits, each row padded to a byte).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "services/screen/display.h"

namespace vm {

class ImageBuffer {
public:
    explicit ImageBuffer(size_t words) : bytes_(words * 2, 0) {}

    size_t capacity_bytes() const { return bytes_.size(); }
    uint16_t word(size_t index) const { return static_cast<uint16_t>(bytes_[2 * index] | (bytes_[2 * index + 1] << 8)); }
    int width_bits() const { return word(0); }
    int height() const { return word(1); }
    std::span<uint8_t> bytes() { return bytes_; }
    std::span<const uint8_t> bytes() const { return bytes_; }

    // Bytes an image of this size takes, header included.
    static size_t size_for(int width_bits, int height);

private:
    std::vector<uint8_t> bytes_;
};

enum class PasteMode { Replace, Xor };

// Both raise an illegal function call (code 5) for a rectangle that is not
// wholly on the screen or an image that does not fit the buffer.
void capture(Display& display, ImageBuffer& buffer, int x1, int y1, int x2, int y2);
void paste(Display& display, const ImageBuffer& buffer, int x, int y, PasteMode mode);

// A picture file: the byte 0xFD, three 16-bit words (segment, offset,
// length), then `length` bytes copied to the start of the buffer.
void load_picture(ImageBuffer& buffer, std::span<const uint8_t> file);
std::vector<uint8_t> picture_file(const ImageBuffer& buffer);

}  // namespace vm
