/*
 * Holds the quiz's fixed data and hands it out through small lookup functions. A question number
 * from 1 to 6 selects both the rectangle to copy and the entry in the names list, while a pointer
 * row is translated to an index in that same list, so an answer can be judged by comparing two
 * integers. The three tables therefore have to keep the same part numbering. The lookups check no
 * ranges, and the spans and references they return point at constants that last as long as the
 * program.
 */
#include "lesson_names/quiz_tables.h"

#include "services/screen/graphics.h"

namespace vm {
namespace {

// Courseware text, verbatim.
constexpr std::string_view kPartNames[] = {"", "Dieptemaat", "Losse Bek", "Binnenbekken", "Nonius", "Vaste Bek", "Liniaal"};

// Rows follow the names list from index 1. The first copies the rectangle (563,29)–(635,48) to
// (384,70). The ruler is 517 pixels from edge to edge and would run to x = 902 if placed at 385
// like its neighbours, so it starts at 112 and its label at column 20.
constexpr AskedPart kAskedParts[] = {
    {563, 29, 635, 48, 384, 70, 10, 24},  // Dieptemaat
    {81, 52, 115, 90, 385, 58, 9, 24},    // Losse Bek
    {23, 9, 73, 35, 385, 65, 10, 24},     // Binnenbekken
    {85, 44, 217, 52, 385, 80, 11, 24},   // Nonius
    {11, 48, 47, 88, 385, 53, 9, 24},     // Vaste Bek
    {33, 39, 550, 46, 112, 88, 11, 20},   // Liniaal
};

// The name column from the top: "1. Vaste bek." … "6. Nonius."
constexpr int kAnswerByRow[] = {5, 3, 6, 1, 2, 4};

// Courseware text, verbatim.
constexpr ScreenText kQuizIntroduction[] = {
    {14, 25, "Je hebt nu de belangrijkste onderdelen gezien."},
    {16, 25, "Nu gaan we kijken of je ze nog weet. Ik teken"},
    {18, 25, "een onderdeel op het scherm. Als je weet welk"},
    {20, 25, "onderdeel het is zet je met de pijltoetsen de"},
    {22, 25, "pijl op de goede benaming."},
    {24, 25, "                 Gelezen ? Druk dan op de spatiebalk.", End::Stay},
};

// Courseware text, verbatim.
constexpr ScreenText kQuestionInstructions[] = {
    {16, 25, "Wijs de naam van het getekende onderdeel aan !"},
    {18, 25, "Gebruik hiervoor de pijltoetsen."},
    {22, 25, "Als je denkt dat de pijl op de goede naam staat,"},
    {24, 25, "druk je op de spatiebalk.", End::Stay},
};

// Courseware text, verbatim.
constexpr ScreenText kRightAnswer[] = {
    {14, 25, "Goed gedaan."},
    {16, 25, "Ik hoop dat je zo door gaat."},
};

// Courseware text, verbatim.
constexpr std::string_view kClosingMessages[] = {
    "Uitmuntend gedaan een 10.",
    "Net geen 10 maar toch erg goed gedaan.",
    "Dat is er net 1 te veel.",
    "Het moet wel wat beter kunnen.",
    "Let nu wel beter op want dit is zeer slecht.",
    "Dat is zondermeer knap, maar niet goed genoeg.",
    "Hallo zet eens een andere bril op ! ",
};

// Courseware text, verbatim.
constexpr std::string_view kReadPrompt = "                  Gelezen ? Druk dan op de spatiebalk.";

// Courseware text, verbatim.
constexpr ScreenText kLessonOver[] = {
    {20, 25, "Je komt nu terug in het hoofdmenu."},
    {24, 25, kReadPrompt, End::Stay},
};

// Courseware text, verbatim.
constexpr ScreenText kLessonAgain[] = {
    {20, 25, "Je moet de les nu nog een keer doen."},
    {22, 25, "Doe goed je best."},
    {24, 25, kReadPrompt, End::Stay},
};

}  // namespace

// Index 0 is an empty entry, which lets a question number be used as the index without subtracting
// one.
std::span<const std::string_view> part_names_list() { return kPartNames; }

// This table has no empty first entry, unlike the names list, hence the minus one. The question
// must be 1 to 6.
const AskedPart& asked_part(int question) { return kAskedParts[question - 1]; }

// The names stand in another order on the screen than in the list. Row 136 gives (136 - 104) / 16
// = 2, the third name in the column, and the table turns that into list index 6, "Liniaal". The
// division drops any remainder, so 119 still counts as the first row. Keep y within 104 to 184,
// since a row such as 200 would index past the table.
int answer_index(float y) {
    return kAnswerByRow[(round_half_even(y) - static_cast<int>(kFirstNameRow)) / static_cast<int>(kNameRowStep)];
}

std::span<const ScreenText> quiz_introduction() { return kQuizIntroduction; }
std::span<const ScreenText> question_instructions() { return kQuestionInstructions; }
// These two lines hold no prompt to press a key, unlike the introduction and the instructions.
std::span<const ScreenText> right_answer_texts() { return kRightAnswer; }
// The count is the index itself, so the order of the messages matters. Entry 2 says "one too
// many", which agrees with the lesson being repeated from two wrong answers on.
std::string_view closing_message(int wrong_answers) { return kClosingMessages[wrong_answers]; }
std::span<const ScreenText> lesson_over_texts() { return kLessonOver; }
std::span<const ScreenText> lesson_again_texts() { return kLessonAgain; }

}  // namespace vm
