#pragma once
// Numbers: single-precision values turned into text and read from text,
// exactly and the same on every platform.
//   number_format  the standard number form and pictures such as "##.##"
//   number_value   a typed text read as a number
//   exact_decimal  a float's exact decimal expansion and decimal rounding on it
//   field_text     a number as a fixed-width field of a record holds it
#include "services/numbers/number_format.h"
#include "services/numbers/number_value.h"
