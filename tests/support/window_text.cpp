/*
 * Reads a window's text by taking screenshots with xwd and matching them against the font, until a
 * wanted part appears or the X server's patience runs out. Each picture's rows are joined into one
 * text before the search, so a part that wraps over two rows is still found.
 */
#include "support/window_text.h"

#include <chrono>
#include <stdexcept>

#include "support/images.h"

namespace vm::test {

std::string flowing(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) {
        size_t first = row.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        text += (text.empty() ? "" : " ") + row.substr(first, row.find_last_not_of(' ') + 1 - first);
    }
    return text;
}

std::string window_text_showing(const XServer& x, const std::string& window, const std::filesystem::path& shot,
                                int width, int height, const ScreenPlace& place, const std::string& part) {
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + XServer::kPatience;
    while (text.find(part) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        try {
            x.run("xwd -silent -id " + window + " -out " + shot.string());
        } catch (const std::runtime_error&) {
            continue;  // a window being mapped or moved cannot be read for a moment
        }
        Image picture = read_xwd(shot);
        // A picture of another size is skipped, since `place` would not fit it; the text of the
        // last fitting one is kept.
        if (picture.width == width && picture.height == height) text = flowing(screen_rows(picture, place));
    }
    return text;
}

}  // namespace vm::test
