/*
 * Encodes a rendered frame as an 8-bit RGB PNG through libpng, one row at a time.
 */
#include "platform/headless/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace vm {

bool write_png(const std::filesystem::path& path, const Frame& frame) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    // libpng reports an error by jumping back here, where setjmp then returns non-zero; the
    // writing is skipped and the cleanup still runs.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    std::vector<png_byte> row(static_cast<size_t>(frame.width) * 3);
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 0xAA5500 becomes AA
                // 55 00.
                uint32_t c = frame.rgb[y * frame.width + x];
                row[x * 3] = static_cast<png_byte>(c >> 16);
                row[x * 3 + 1] = static_cast<png_byte>(c >> 8);
                row[x * 3 + 2] = static_cast<png_byte>(c);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // fclose stands first so that the file is closed even when ok is false; a failing last flush
    // also yields false.
    return std::fclose(file) == 0 && ok;
}

}  // namespace vm
