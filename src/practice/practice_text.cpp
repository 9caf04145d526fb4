/*
 * Writes hundredths of a millimetre as decimal text with integer arithmetic, and places lines on
 * the text screen.
 */
#include "practice/practice_text.h"

#include <cstdlib>

namespace vm {

std::string reading_text(const VernierKind& kind, int hundredths) {
    int size = std::abs(hundredths);
    // Adding 100 keeps the leading zero: 5 becomes 105, then "05". With one decimal the last digit
    // is cut off, not rounded.
    std::string fraction = std::to_string(100 + size % 100).substr(1, kind.decimals);
    return (hundredths < 0 ? "-" : "") + std::to_string(size / 100) + "." + fraction;
}

std::string signed_reading_text(const VernierKind& kind, int hundredths) {
    return (hundredths < 0 ? "" : "+") + reading_text(kind, hundredths);
}

std::string step_text(const VernierKind& kind) {
    return reading_text(kind, kind.step());
}

void say(TextScreen& screen, int row, int column, std::string_view text) {
    screen.locate(row, column);
    screen.print(text, row >= 24 ? End::Stay : End::Line);
}

}  // namespace vm
