// Build-time tool: the desktop icon, the caliper of the lessons' picture
// traced from its outlines (the smallest sizes drawn pixel by pixel), as a
// PNG of SIZE pixels with a transparent background, or as the scalable SVG.
//
//   make_icon SIZE OUTPUT.png
//   make_icon scalable OUTPUT.svg
#include <png.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "icon/icon_pixel_art.h"
#include "icon/icon_raster.h"
#include "icon/icon_svg.h"

namespace {

bool write_rgba_png(const char* path, const std::vector<uint32_t>& pixels, int size) {
    std::vector<png_byte> bytes;
    for (uint32_t p : pixels)
        for (int shift : {16, 8, 0, 24}) bytes.push_back(static_cast<png_byte>(p >> shift));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path, 0, bytes.data(), 0, nullptr) != 0;
}

bool write_text(const char* path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon SIZE|scalable OUTPUT\n");
        return 2;
    }
    std::string size = argv[1];
    bool ok = false;
    if (size == "scalable") {
        ok = write_text(argv[2], vm::icon::svg_document(vm::icon::caliper_icon(0)));
    } else {
        int pixels = std::stoi(size);
        auto image = vm::icon::drawn_pixel_by_pixel(pixels);
        if (!image) image = vm::icon::rasterise(vm::icon::caliper_icon(pixels), pixels);
        ok = write_rgba_png(argv[2], *image, pixels);
    }
    if (!ok) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
