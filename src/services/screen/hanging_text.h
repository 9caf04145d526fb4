#pragma once
// Text for a terminal or a text file: a paragraph broken at spaces into
// lines of at most a given width in columns (a UTF-8 character is one
// column), under a lead that hangs in front of its first line.
#include <string>
#include <string_view>

namespace vm {

struct HangingLayout {
    std::string_view prefix;  // before every line: "" on a terminal, "# " in a settings file
    size_t lead_width;        // the lead's column: the text starts after it
    size_t width;             // the most columns a line has, prefix included
};

// "PREFIX LEAD   TEXT...\nPREFIX         ...\n": a lead wider than its column
// has the text start on the next line. A word longer than a line stands
// alone on its own.
std::string hanging_text(std::string_view lead, std::string_view text, const HangingLayout& layout);

// The columns of a UTF-8 text.
size_t columns_of(std::string_view text);

}  // namespace vm
