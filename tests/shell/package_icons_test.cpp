// The icon as a desktop's panel shows it, as the package installs it: every
// PNG square with an alpha channel and a clear background, the caliper
// standing out on a light panel and on a dark one, the smallest sizes sharp
// on the pixel grid, and the scalable SVG the same drawing.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/debian_package.h"
#include "support/pdf_printout.h"
#include "support/runner.h"
#include "support/scratch_folder.h"

namespace vm::test {
namespace {

// Pixels lie row after row without padding, four bytes each in the order red, green, blue, alpha.
// In an icon 16 wide, pixel (2, 1) starts at byte (1 * 16 + 2) * 4 = 72. The checked vector access
// throws on an index past the buffer, but an x beyond the width lands in a following row.
struct RgbaImage {
    int width = 0, height = 0;
    bool stored_with_alpha = false;
    std::vector<uint8_t> rgba;
    const uint8_t* at(int x, int y) const { return &rgba.at((static_cast<size_t>(y) * width + x) * 4); }
    int pixels() const { return width * height; }
};

// Uses libpng's simplified reading in two steps: the first reads the header, which gives the size
// and the stored format, and the second decodes the pixels. A failure in either one throws, so a
// caller never gets a half-read image.
RgbaImage read_rgba_png(const std::filesystem::path& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) throw std::runtime_error("bad PNG " + path.string());
    // The alpha flag must be taken here, before the format is overwritten below: PNG_FORMAT_RGBA
    // has that flag set whatever the file holds.
    RgbaImage image{static_cast<int>(png.width), static_cast<int>(png.height), (png.format & PNG_FORMAT_FLAG_ALPHA) != 0,
                    {}};
    png.format = PNG_FORMAT_RGBA;
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means tightly packed rows, the layout that at() counts on.
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr))
        throw std::runtime_error("bad PNG " + path.string());
    return image;
}

// How many of the icon's pixels, drawn over a panel of that colour, differ
// from the panel clearly (by a fifth of the range in some channel).
double share_standing_out(const RgbaImage& icon, uint32_t panel) {
    int standing_out = 0;
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const uint8_t* p = icon.at(x, y);
            double alpha = p[3] / 255.0;
            bool differs = false;
            for (int c = 0; c < 3; ++c) {
                // Shifts of 16, 8 and 0 take red, green and blue out of 0xRRGGBB; the dark panel
                // gives 32, 36 and 40.
                double background = (panel >> (16 - 8 * c)) & 0xFF;
                // The pixel is blended over the panel first, so a fully transparent one differs by
                // 0 whatever colour it stores. Black at alpha 128 over the light panel's 240 gives
                // about 119.5, a difference of about 120.5, which counts.
                differs |= std::abs(alpha * p[c] + (1 - alpha) * background - background) > 51;
            }
            standing_out += differs;
        }
    }
    return static_cast<double>(standing_out) / icon.pixels();
}

// The share is of all pixels, with the predicate seeing only each pixel's alpha byte.
double share_with_alpha(const RgbaImage& icon, bool (*which)(uint8_t)) {
    int count = 0;
    for (int i = 0; i < icon.pixels(); ++i) count += which(icon.rgba[static_cast<size_t>(i) * 4 + 3]);
    return static_cast<double>(count) / icon.pixels();
}

bool clear(uint8_t alpha) { return alpha == 0; }
bool clear_or_solid(uint8_t alpha) { return alpha == 0 || alpha == 255; }

constexpr uint32_t kLightPanel = 0xF0F0F0, kDarkPanel = 0x202428;

class PackageIcons : public testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each one unpacks the package again into its
    // own folder.
    void SetUp() override { root = unpack_build_package(work.path()).root; }
    ScratchFolder work;
    std::filesystem::path root;
};

TEST_F(PackageIcons, EverySizeIsASquareCaliperOnAClearBackgroundThatShowsOnAnyPanel) {
    for (int size : kIconSizes) {
        SCOPED_TRACE(std::to_string(size) + " pixels");
        RgbaImage icon = read_rgba_png(installed_icon(root, size));
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
        EXPECT_TRUE(icon.stored_with_alpha) << "an icon without an alpha channel is a square on the panel";
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(icon.at(x, y)[3], 0) << "corner " << x << "," << y;
        // For the 16-pixel icon, with 256 pixels, this asks for at least 77 fully transparent
        // ones, and each panel check below for at least 52 that stand out.
        EXPECT_GE(share_with_alpha(icon, clear), 0.3) << "the caliper stands on a clear background";
        EXPECT_GE(share_standing_out(icon, kLightPanel), 0.2) << "on a light panel";
        EXPECT_GE(share_standing_out(icon, kDarkPanel), 0.2) << "on a dark panel";
    }
}

TEST_F(PackageIcons, TheSmallestSizesKeepEveryEdgeOnThePixelGrid) {
    for (int size : {16, 24}) {
        RgbaImage icon = read_rgba_png(installed_icon(root, size));
        // Partly transparent pixels are what smoothed edges leave behind. At 16 pixels at most 12
        // of the 256 may be such, at 24 at most 28 of the 576.
        EXPECT_GE(share_with_alpha(icon, clear_or_solid), 0.95) << size << " pixels: blurred edges";
    }
}

TEST_F(PackageIcons, TheScalableIconIsTheSameDrawingAsThePngs) {
    if (!installed("rsvg-convert")) GTEST_SKIP() << "rsvg-convert (Debian's librsvg2-bin) is not installed";
    std::filesystem::path svg = installed_icon(root, 0);
    EXPECT_EQ(command_output("file -b " + shell_quote(svg.string())).rfind("SVG Scalable Vector Graphics image", 0), 0u);
    const int size = 128;
    std::filesystem::path rendered = work / "rendered.png";
    command_output("rsvg-convert -w " + std::to_string(size) + " -h " + std::to_string(size) + " -o " +
                   shell_quote(rendered.string()) + " " + shell_quote(svg.string()));
    RgbaImage from_svg = read_rgba_png(rendered), png = read_rgba_png(installed_icon(root, size));
    // Must stop the test on a mismatch, because the loop below indexes both buffers by the PNG's
    // pixel count.
    ASSERT_EQ(from_svg.pixels(), png.pixels());
    double difference = 0;
    for (int i = 0; i < png.pixels(); ++i)
        difference += std::abs(from_svg.rgba[static_cast<size_t>(i) * 4 + 3] - png.rgba[static_cast<size_t>(i) * 4 + 3]);
    // The mean difference per pixel, as a part of the full alpha range, must stay under 0.03: of
    // 16384 pixels, at most 491 could change from clear to solid.
    EXPECT_LT(difference / png.pixels() / 255, 0.03) << "the SVG's shape differs from the " << size << "-pixel PNG's";
    EXPECT_GE(share_standing_out(from_svg, kLightPanel), 0.2);
    EXPECT_GE(share_standing_out(from_svg, kDarkPanel), 0.2);
}

}  // namespace
}  // namespace vm::test
