// The quiz: each part copied out of the picture on its own, the pupil points
// at its name with the arrow; wrong answers are counted, and the count
// decides whether the pupil goes through the lesson again.
#include <string>
#include <string_view>

#include "lesson_names/lesson_one.h"
#include "lesson_names/quiz_tables.h"

namespace vm {
namespace {

// A pass with this many wrong answers or more is done again.
constexpr float kWrongAnswersForAnotherPass = 2;
constexpr std::string_view kUpAndDown = "HP";

// Cursor up and down move the arrow one name, never past the first or the
// last.
float name_row_step(float y, char scan) {
    if (scan == scan_code::kCursorUp) y -= kNameRowStep;
    if (scan == scan_code::kCursorDown) y += kNameRowStep;
    if (y > kLastNameRow) return kLastNameRow;
    if (y < kFirstNameRow) return kFirstNameRow;
    return y;
}

// Every extended key removes the arrow and shows it again, where it moved.
void press(LessonOne& lesson, char scan) {
    lesson.pointer_y = name_row_step(lesson.pointer_y, scan);
    lesson.screen.toggle_arrow(lesson.shown_y);
    lesson.screen.toggle_arrow(lesson.pointer_y);
    lesson.shown_y = lesson.pointer_y;
}

// Until the space bar, which leaves the arrow on the screen. The mouse moves
// the arrow to the name nearest to it by the keys' steps; a press of its
// button does so too and is the space bar there.
void pointer_loop(LessonOne& lesson) {
    for (;;) {
        KeyOrMouse input = lesson.services.keyboard.poll_with_mouse();
        if (input.mouse) {
            if (input.mouse->kind == PointerEvent::Kind::Release) continue;
            steer_by_keys({0, static_cast<int>(lesson.pointer_y)}, {0, input.mouse->y}, kUpAndDown,
                          [](Place from, char scan) {
                              return Place{0, static_cast<int>(name_row_step(static_cast<float>(from.y), scan))};
                          },
                          [&lesson](char scan) { press(lesson, scan); });
            if (input.mouse->kind == PointerEvent::Kind::Press) return;
        } else if (input.key.size() >= 2) {
            press(lesson, input.key.back());
        } else if (input.key == kSpaceBar) {
            return;
        }
    }
}

void read_part_names(LessonOne& lesson) {
    auto list = part_names_list();
    for (int i = 1; i <= kPartCount; ++i) lesson.part_names[i] = list[i];
}

// Courseware text, verbatim.
void show_asked_part(LessonOne& lesson, int question) {
    const AskedPart& part = asked_part(question);
    lesson.screen.copy_part(part.x1, part.y1, part.x2, part.y2, part.x, part.y);
    lesson.services.screen.locate(part.label_row, part.label_column);
    lesson.services.screen.print("Gevraagd onderdeel :");
}

// Courseware text, verbatim.
void judge_answer(LessonOne& lesson, int question) {
    TextScreen& text = lesson.services.screen;
    int answer = answer_index(lesson.pointer_y);
    lesson.screen.clear_text_panel();
    if (answer == question) {
        print_table(text, right_answer_texts());
    } else {
        lesson.wrong_answers += 1;
        print_table(text, {
                              {14, 25, "Dat is helaas niet goed."},
                              {16, 25, "Jij wees de " + lesson.part_names[answer] + " aan."},
                              {18, 25, "Het goede antwoord was : " + lesson.part_names[question] + "."},
                          });
    }
    print_table(text, {
                          {21, 25, "Probeer de volgende. Succes."},
                          {24, 25, "                             de spatiebalk = Verder.", End::Stay},
                      });
    lesson.services.keyboard.space_bar_wait();
}

// Courseware text, verbatim.
void final_feedback(LessonOne& lesson) {
    TextScreen& text = lesson.services.screen;
    text.locate(16, 25);
    text.print("In deze les heb je totaal : ", End::Stay);
    text.print_number(lesson.wrong_answers);
    text.print(" fout(en).");
    text.locate(18, 25);
    text.print(closing_message(static_cast<int>(lesson.wrong_answers)));
    lesson.again = lesson.wrong_answers >= kWrongAnswersForAnotherPass;
    print_table(text, lesson.again ? lesson_again_texts() : lesson_over_texts());
}

}  // namespace

void parts_quiz(LessonOne& lesson) {
    print_table(lesson.services.screen, quiz_introduction());
    lesson.pointer_y = kFirstNameRow;
    lesson.shown_y = kFirstNameRow;
    lesson.screen.toggle_arrow(kFirstNameRow);
    pointer_loop(lesson);
    lesson.screen.clear_text_panel();
    read_part_names(lesson);
    for (int question = 1; question <= kPartCount; ++question) {
        print_table(lesson.services.screen, question_instructions());
        show_asked_part(lesson, question);
        pointer_loop(lesson);
        judge_answer(lesson, question);
        lesson.screen.clear_text_panel();
        lesson.screen.restore_picture_area();
    }
    final_feedback(lesson);
    lesson.services.keyboard.space_bar_wait();
}

}  // namespace vm
