/*
 * Runs a drawing script from left to right, turning each move into a line from the shared pen. The
 * reader splits the text into command letters and numbers, and the runner keeps two prefix flags
 * that last until the next move. Lines are drawn as they are met, so an error halfway leaves the
 * earlier ones on the screen and the pen where they took it.
 */
#include "services/screen/draw_script.h"

#include <cctype>

#include "services/recovery/basic_error.h"

namespace vm {
namespace {

class ScriptReader {
public:
    explicit ScriptReader(std::string_view text) : text_(text) {}

    void skip_blanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == ';')) ++pos_;
    }
    bool done() {
        skip_blanks();
        return pos_ >= text_.size();
    }
    // Needs a preceding done() that returned false, which also leaves pos_ on a character that is
    // no separator.
    char command() { return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++]))); }
    bool next_is(char c) {
        skip_blanks();
        return pos_ < text_.size() && text_[pos_] == c;
    }
    bool signed_next() { return next_is('+') || next_is('-'); }
    // A decimal number with optional sign; `fallback` when none stands here.
    int number(int fallback) {
        skip_blanks();
        size_t start = pos_;
        int sign = 1;
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) sign = text_[pos_++] == '-' ? -1 : 1;
        skip_blanks();
        long value = 0;
        bool any = false;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            value = value * 10 + (text_[pos_++] - '0');
            // Checked after each digit, so value cannot overflow however long the digit run is:
            // 32767 passes, 32768 throws.
            if (value > 32767) throw BasicError(kIllegalFunctionCall);
            any = true;
        }
        if (!any) {
            if (pos_ != start) throw BasicError(kIllegalFunctionCall);  // a sign without digits
            return fallback;
        }
        return static_cast<int>(sign * value);
    }
    void expect(char c) {
        if (!next_is(c)) throw BasicError(kIllegalFunctionCall);
        ++pos_;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

void run_script(Graphics& graphics, std::string_view script) {
    Display& display = graphics.display();
    Pen& pen = display.pen();
    ScriptReader in(script);
    bool blank = false;
    bool back = false;
    while (!in.done()) {
        char c = in.command();
        int dx = 0, dy = 0;
        bool absolute = false;
        switch (c) {
        // The prefixes use continue to skip the reset at the loop's end, so they also survive a C
        // command between them and the move.
        case 'B': blank = true; continue;
        case 'N': back = true; continue;
        case 'C': {
            int colour = in.number(-2);
            // The colour is resolved and checked here, so the pen holds a valid number for later
            // scripts; a bare C selects the default.
            pen.script_colour = graphics.colour_or_default(colour == -2 ? kDefaultColour : colour);
            continue;
        }
        case 'U': dy = -in.number(1); break;
        case 'D': dy = in.number(1); break;
        case 'L': dx = -in.number(1); break;
        case 'R': dx = in.number(1); break;
        case 'E': dx = in.number(1), dy = -dx; break;
        case 'F': dx = dy = in.number(1); break;
        case 'G': dy = in.number(1), dx = -dy; break;
        case 'H': dx = dy = -in.number(1); break;
        case 'M': {
            // The sign before x alone decides. From (10, 10), "M+5,3" ends at (15, 13), while
            // "M5,+3" ends at (5, 3).
            absolute = !in.signed_next();
            dx = in.number(0);
            in.expect(',');
            dy = in.number(0);
            break;
        }
        default: throw BasicError(kIllegalFunctionCall);
        }
        int tx = absolute ? dx : pen.x + dx;
        int ty = absolute ? dy : pen.y + dy;
        if (!blank) {
            uint8_t colour = graphics.colour_or_default(pen.script_colour);
            graphics.draw_line(pen.x, pen.y, tx, ty, colour);
        }
        // After N the pen keeps its old position, so the next move starts from the same point.
        if (!back) {
            pen.x = tx;
            pen.y = ty;
        }
        blank = back = false;
    }
}

}  // namespace vm
