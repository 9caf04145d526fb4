// Build-time tool: draws the caliper picture with the courseware's own
// graphics services and writes it as the picture file the lessons load.
//
//   make_caliper_picture OUTPUT   (normally .../VELMORLO.BIN)
#include <cstdio>
#include <fstream>

#include "caliper_drawing.h"
#include "services/screen/image_buffer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_caliper_picture OUTPUT\n");
        return 2;
    }
    vm::Display display;
    vm::TextScreen screen(display, true);
    vm::Graphics graphics(display);
    screen.set_mode(2);
    vm::caliper::draw_side_view(graphics);
    vm::caliper::draw_pointer_arrow(graphics);
    vm::caliper::draw_enlarged_vernier(screen, graphics);

    vm::ImageBuffer picture(8092);  // the lessons' picture buffer
    vm::capture(display, picture, 0, 0, 639, 199);
    auto file = vm::picture_file(picture);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out) {
        std::fprintf(stderr, "make_caliper_picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
