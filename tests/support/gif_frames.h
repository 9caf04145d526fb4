#pragma once
// An animated GIF read back frame by frame, as a viewer shows it: each
// frame's image laid over the picture the frames before it left.
#include <filesystem>
#include <vector>

#include "support/images.h"

namespace vm::test {

struct GifFrame {
    Image picture;  // the whole logical screen after this frame
    int hundredths = 0;  // how long it stands
};

struct GifAnimation {
    int width = 0;
    int height = 0;
    int colours = 0;  // in the global colour table
    int loops = -1;   // the NETSCAPE2.0 loop count (0: for ever), -1 when there is none
    std::vector<GifFrame> frames;

    int total_hundredths() const;
};

// An exception when the file is no GIF giflib can read.
GifAnimation read_gif(const std::filesystem::path& path);
// The picture as wide as `width`, each pixel repeated across (a 320-pixel
// snapshot on the recording's 640 pixels).
Image widened(const Image& image, int width);

}  // namespace vm::test
