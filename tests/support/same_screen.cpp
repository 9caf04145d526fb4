/*
 * Plays two key scripts that share a start through one runner, then compares what they left:
 * header first, then the rows of text, then the PNG pictures pixel by pixel. The first difference
 * found comes back as a message, and an empty string means the screens agree.
 */
#include "support/same_screen.h"

#include <utility>

#include "support/images.h"

namespace vm::test {

std::string screen_difference(const Runner& runner, const std::string& start, const std::string& mouse,
                              const std::string& keys) {
    // The two snapshots need different names: both runs write into the same folder, and the
    // comparison starts after the second.
    for (const auto& [name, ending] : {std::pair{"by_mouse", mouse}, std::pair{"by_keys", keys}}) {
        RunResult r = runner.run(start + ending + "<snap " + name + ">");
        if (r.status != 0) return std::string("the run ") + name + " ended with " + std::to_string(r.status);
    }
    Snapshot m = runner.snapshot("by_mouse");
    Snapshot k = runner.snapshot("by_keys");
    if (m.header != k.header) return "header " + m.header + " against " + k.header;
    for (size_t row = 0; row < k.rows.size(); ++row)
        if (m.rows.at(row) != k.rows[row])
            return "row " + std::to_string(row + 1) + ": \"" + m.rows[row] + "\" against \"" + k.rows[row] + "\"";
    Image mp = read_png(runner.snapshots() / "by_mouse.png");
    Image kp = read_png(runner.snapshots() / "by_keys.png");
    if (mp.width != kp.width || mp.height != kp.height) return "pictures of different sizes";
    for (int y = 0; y < kp.height; ++y)
        for (int x = 0; x < kp.width; ++x)
            if (mp.at(x, y) != kp.at(x, y))
                return "the pictures differ first at " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

}  // namespace vm::test
