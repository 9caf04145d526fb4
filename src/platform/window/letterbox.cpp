/*
 * Compares in whole numbers: 1000 × 600 has 3000 > 2400, giving 800 × 600 at x = 100.
 */
#include "platform/window/letterbox.h"

namespace vm {

Rectangle letterbox(int width, int height) {
    if (width * 3 > height * 4) {
        int w = height * 4 / 3;
        return {(width - w) / 2, 0, w, height};
    }
    int h = width * 3 / 4;
    return {0, (height - h) / 2, width, h};
}

}  // namespace vm
