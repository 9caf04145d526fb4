/*
 * Copies rectangles of the screen into an ImageBuffer and back, and checks the bytes in between. A
 * capture begins with four bytes for the width in bits and the height, followed by the rows, each
 * rounded up to whole bytes; paste takes the rectangle's size from the buffer. A picture file is a
 * 7-byte header followed by those same bytes. The number given to the ImageBuffer constructor
 * counts elements of two bytes, so a buffer of 10 holds 20 bytes.
 */
#include "services/screen/image_buffer.h"

#include <gtest/gtest.h>

#include "services/recovery/basic_error.h"
#include "services/screen/graphics.h"
#include "services/screen/text_screen.h"

namespace vm {
namespace {

class ImageBufferTest : public testing::Test {
protected:
    Display display;
    TextScreen screen{display, true};
    Graphics graphics{display};
};

// The first row's pixels are 3, 1, 0, 0, 0, packed from the highest bits down: 11 01 00 00, then
// 00 in the second byte. In the second row only the fifth pixel is set, so its 10 opens the second
// byte. The rows start at byte 4, behind width and height.
TEST_F(ImageBufferTest, ACaptureHoldsWidthInBitsHeightAndPackedRows) {
    screen.set_mode(1);
    graphics.pset(10, 20, 3);
    graphics.pset(11, 20, 1);
    graphics.pset(14, 21, 2);
    ImageBuffer buffer(10);
    capture(display, buffer, 10, 20, 14, 21);  // 5 pixels × 2 bits = 10 bits: 2 bytes a row
    EXPECT_EQ(buffer.width_bits(), 10);
    EXPECT_EQ(buffer.height(), 2);
    auto b = buffer.bytes();
    EXPECT_EQ(b[4], 0b11010000);
    EXPECT_EQ(b[5], 0b00000000);
    EXPECT_EQ(b[6], 0b00000000);
    EXPECT_EQ(b[7], 0b10000000);
}

// At one bit per pixel 639 pixels take 80 bytes, and 4 + 80 × 99 = 7924. The second buffer is a
// single element short, which is enough to be refused.
TEST_F(ImageBufferTest, TheCaptureOfThePictureAreaTakes7924Bytes) {
    screen.set_mode(2);
    EXPECT_EQ(ImageBuffer::size_for(639, 99), 7924u);
    ImageBuffer exact(7924 / 2);
    EXPECT_NO_THROW(capture(display, exact, 1, 1, 639, 99));
    ImageBuffer small(7922 / 2);
    EXPECT_THROW(capture(display, small, 1, 1, 639, 99), BasicError);
}

// The background mixes white, black and an oblique line, so the pasted image meets both colours.
// Exclusive or with the same bits twice gives back the first value.
TEST_F(ImageBufferTest, PastingTwiceInExclusiveOrLeavesNoTrace) {
    screen.set_mode(2);
    graphics.line(0, 0, 30, 15);
    ImageBuffer arrow(65);
    capture(display, arrow, 0, 0, 30, 15);
    graphics.filled_box(100, 100, 140, 120);
    graphics.line(90, 95, 200, 130, 0);
    // A copy of the display, taken before the first paste, to compare with afterwards.
    Display before = display;
    paste(display, arrow, 105, 102, PasteMode::Xor);
    EXPECT_EQ(display.pixel(105, 102), 0);  // white under a white pixel turns black
    paste(display, arrow, 105, 102, PasteMode::Xor);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(display.pixel(x, y), before.pixel(x, y)) << x << "," << y;
}

// The captured black square is 10 pixels wide, so at 55 it covers 55 to 64 and pixel 65 stays
// white. Black pixels overwrite too, unlike in exclusive or.
TEST_F(ImageBufferTest, ReplaceOverwritesTheWholeRectangle) {
    screen.set_mode(2);
    ImageBuffer blank(20);
    capture(display, blank, 0, 0, 9, 9);
    graphics.filled_box(50, 50, 70, 70);
    paste(display, blank, 55, 55, PasteMode::Replace);
    EXPECT_EQ(display.pixel(55, 55), 0);
    EXPECT_EQ(display.pixel(64, 64), 0);
    EXPECT_EQ(display.pixel(65, 65), 1);
}

// The image is 16 pixels wide, so at x 630 it would reach 645, past the last column, 639. The
// capture goes only one column too far.
TEST_F(ImageBufferTest, APasteOrCaptureOffTheScreenIsIllegal) {
    screen.set_mode(2);
    ImageBuffer buffer(100);
    capture(display, buffer, 0, 0, 15, 15);
    EXPECT_THROW(paste(display, buffer, 630, 0, PasteMode::Xor), BasicError);
    EXPECT_THROW(paste(display, buffer, -1, 0, PasteMode::Xor), BasicError);
    EXPECT_THROW(capture(display, buffer, 630, 190, 640, 195), BasicError);
}

TEST_F(ImageBufferTest, APictureFileRoundTripsThroughItsHeader) {
    screen.set_mode(2);
    graphics.line(3, 3, 40, 9);
    ImageBuffer original(200);
    capture(display, original, 0, 0, 47, 11);
    std::vector<uint8_t> file = picture_file(original);
    ASSERT_EQ(file.size(), 7 + ImageBuffer::size_for(48, 12));
    EXPECT_EQ(file[0], 0xFD);
    // The header's last two bytes give the length of the data, low byte first.
    EXPECT_EQ(file[5] | (file[6] << 8), static_cast<int>(ImageBuffer::size_for(48, 12)));
    ImageBuffer loaded(8092);
    load_picture(loaded, file);
    // Selecting the mode again clears the screen, so the pixels found below can only come from the
    // paste.
    screen.set_mode(2);
    paste(display, loaded, 0, 0, PasteMode::Xor);
    EXPECT_EQ(display.pixel(3, 3), 1);
    EXPECT_EQ(display.pixel(40, 9), 1);
}

// The first file has the wrong first byte. The second announces 8 bytes of data and holds 2. The
// third is complete, but its 30 bytes do not fit the buffer's 20.
TEST_F(ImageBufferTest, ABrokenPictureFileIsAnError) {
    ImageBuffer buffer(10);
    std::vector<uint8_t> not_a_picture = {0x00, 0, 0, 0, 0, 2, 0, 1, 2};
    std::vector<uint8_t> short_file = {0xFD, 0, 0, 0, 0, 8, 0, 1, 2};
    std::vector<uint8_t> too_big = {0xFD, 0, 0, 0, 0, 30, 0};
    too_big.resize(37);
    EXPECT_THROW(load_picture(buffer, not_a_picture), BasicError);
    EXPECT_THROW(load_picture(buffer, short_file), BasicError);
    EXPECT_THROW(load_picture(buffer, too_big), BasicError);
}

}  // namespace
}  // namespace vm
