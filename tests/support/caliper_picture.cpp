/*
 * Reads the built picture as raw bytes and draws it by exclusive-or, which shows it unchanged only
 * on a cleared display.
 */
#include "support/caliper_picture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "services/screen/image_buffer.h"
#include "services/screen/text_screen.h"

namespace vm::test {

std::vector<uint8_t> caliper_picture_file() {
    // A file that cannot be opened gives an empty vector, without an error.
    std::ifstream in(std::filesystem::path(VM_BUILD_DIR) / "class-files" / "VELMORLO.BIN", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

void show_caliper_picture(Display& display, const std::vector<uint8_t>& file) {
    TextScreen(display, true).set_mode(2);
    ImageBuffer picture(8092);
    load_picture(picture, file);
    paste(display, picture, 0, 0, PasteMode::Xor);
}

}  // namespace vm::test
