#pragma once
// The texts the pupil index stores for a figure in a field of fixed width.
#include <string>

namespace vm {

// The number-to-text conversion cut to width + 1 characters, of which the
// last `width` are kept: the sign blank goes when the text is longer than
// the field and stays when it is shorter (10 → " 10", 9.5 → "9.5" in width
// 3). A value small enough for the exponent form (one thirtieth of 0.1 gives
// " 3.333334E-02") is written in the fixed form instead (".03333"), so the
// field keeps its magnitude. The caller pads the field with blanks.
std::string field_text(float value, int width);
// The same padded with blanks to the field's width, as the record holds it.
std::string padded_field_text(float value, int width);

}  // namespace vm
