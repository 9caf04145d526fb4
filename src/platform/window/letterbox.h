#pragma once
// Where the screen goes in a window: the largest rectangle of a CGA
// monitor's 4:3 shape, centred, with black bars on the other sides.
namespace vm {

struct Rectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rectangle&) const = default;
};

Rectangle letterbox(int width, int height);

}  // namespace vm
