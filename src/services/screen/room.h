#pragma once
// The screen: the emulated CGA display and what draws on it.
//   text_screen   screen modes, colours, the text cursor, printed texts and numbers
//   graphics      pixels, lines, boxes, circles, flood fills; draw_script's drawing scripts
//   image_buffer  screen rectangles captured and put back
//   screen_table  screens given as tables of placed texts
//   display       the state the front ends show (text cells, pixels, palette, cursors)
//   cp437, font   the character set and its 8 × 8 font
//   translation   the program's own words in the user's language
//   hanging_text  paragraphs broken to the columns of a terminal or a text file
//   print_end     how a printed item ends (shared with the printer and the files)
#include "services/screen/display.h"
#include "services/screen/graphics.h"
#include "services/screen/text_screen.h"
