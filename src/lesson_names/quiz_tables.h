#pragma once
// The quiz as data: the names list it asks from, the parts it copies out of
// the picture, which name the pointer rows stand for, and its fixed texts.
#include <span>
#include <string_view>

#include "services/screen/screen_table.h"

namespace vm {

// The parts the quiz asks for, one question each.
inline constexpr int kPartCount = 6;

// The pointer's rows in the name column: the first name's, the last name's
// and the step from one name to the next.
inline constexpr float kFirstNameRow = 104;
inline constexpr float kLastNameRow = 184;
inline constexpr float kNameRowStep = 16;

// The names list, indices 1 to kPartCount (question q asks for part q); it
// writes "Losse Bek" and "Vaste Bek" with a capital B, unlike the name column.
std::span<const std::string_view> part_names_list();

struct AskedPart {
    int x1, y1, x2, y2;  // the rectangle copied out of the picture area
    int x, y;            // where the copy goes
    int label_row, label_column;
};
const AskedPart& asked_part(int question);

// The list index of the name at pointer row y (kFirstNameRow, then every
// kNameRowStep to kLastNameRow).
int answer_index(float y);

std::span<const ScreenText> quiz_introduction();
std::span<const ScreenText> question_instructions();
std::span<const ScreenText> right_answer_texts();
// Count 0 to 6.
std::string_view closing_message(int wrong_answers);
std::span<const ScreenText> lesson_over_texts();  // count 0 or 1
std::span<const ScreenText> lesson_again_texts(); // count 2 or more

}  // namespace vm
