/*
 * Decodes a GIF with giflib and rebuilds what is on the screen after each frame. One canvas lives
 * through the whole loop: a frame's opaque pixels are painted onto it, and a copy is stored with
 * the frame's delay. Comparing a stored picture with a narrower snapshot takes `widened` first.
 */
#include "support/gif_frames.h"

#include <gif_lib.h>

#include <numeric>
#include <stdexcept>
#include <string>

namespace vm::test {
namespace {

uint32_t rgb(const GifColorType& c) { return (uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue; }

int loop_count(const SavedImage& image) {
    // The name sits in one block and its data in the next, so the last block need not be tried.
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& b = image.ExtensionBlocks[i];
        if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
            std::string(reinterpret_cast<const char*>(b.Bytes), 11) == "NETSCAPE2.0") {
            const ExtensionBlock& data = image.ExtensionBlocks[i + 1];
            // The count follows a leading byte, low byte first: bytes 1, 0, 1 give 256.
            if (data.ByteCount >= 3) return data.Bytes[1] | (data.Bytes[2] << 8);
        }
    }
    return -1;
}

}  // namespace

int GifAnimation::total_hundredths() const {
    return std::accumulate(frames.begin(), frames.end(), 0,
                           [](int sum, const GifFrame& f) { return sum + f.hundredths; });
}

GifAnimation read_gif(const std::filesystem::path& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) throw std::runtime_error("cannot open the GIF " + path.string() + ": " + GifErrorString(error));
    if (DGifSlurp(gif) != GIF_OK) {
        // The text is taken before closing, which frees the structure that holds the error code.
        std::string reason = GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        throw std::runtime_error("cannot read the GIF " + path.string() + ": " + reason);
    }
    GifAnimation animation;
    animation.width = gif->SWidth;
    animation.height = gif->SHeight;
    animation.colours = gif->SColorMap ? gif->SColorMap->ColorCount : 0;
    // The canvas starts black, and that is what shows wherever no frame has painted.
    Image canvas{gif->SWidth, gif->SHeight, std::vector<uint32_t>(static_cast<size_t>(gif->SWidth) * gif->SHeight)};
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        // Later frames are searched only while no loop count has been found.
        if (i == 0 || animation.loops < 0) animation.loops = std::max(animation.loops, loop_count(image));
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        GraphicsControlBlock control{};
        // For a frame without a control block giflib fills in no delay and no transparent colour,
        // so all its pixels are painted.
        DGifSavedExtensionToGCB(gif, i, &control);
        const GifImageDesc& d = image.ImageDesc;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                int index = image.RasterBits[static_cast<size_t>(y) * d.Width + x];
                if (index == control.TransparentColor) continue;
                // Frames may cover just a part of the screen: on a canvas 10 wide, the first pixel
                // of a frame at left 2, top 3 lands at index 32.
                canvas.rgb.at(static_cast<size_t>(d.Top + y) * canvas.width + d.Left + x) = rgb(map->Colors[index]);
            }
        animation.frames.push_back({canvas, control.DelayTime});
    }
    DGifCloseFile(gif, &error);
    return animation;
}

Image widened(const Image& image, int width) {
    Image wide{width, image.height, std::vector<uint32_t>(static_cast<size_t>(width) * image.height)};
    // From 320 to 640 wide, columns 0 and 1 both read source column 0, and column 639 reads 319.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < width; ++x)
            wide.rgb[static_cast<size_t>(y) * width + x] = image.at(x * image.width / width, y);
    return wide;
}

}  // namespace vm::test
