// The quiz: each part copied out of the picture on its own, the pupil points
// at its name with the arrow; wrong answers are counted, and the count
// decides whether the pupil goes through the lesson again.
#include <string>

#include "lesson_names/lesson_one.h"
#include "lesson_names/quiz_tables.h"

namespace vm {
namespace {

constexpr float kFirstName = 104;
constexpr float kLastName = 184;
constexpr float kNameStep = 16;

// Cursor up and down move the arrow one name, never past the first or the
// last; every extended key removes and shows it again. The space bar ends the
// loop with the arrow left on the screen.
void pointer_loop(LessonOne& l) {
    for (;;) {
        std::string k = l.sv.keyboard.poll();
        if (k.size() >= 2) {
            if (k.back() == 'H') l.y -= kNameStep;
            if (k.back() == 'P') l.y += kNameStep;
            if (l.y > kLastName)
                l.y = kLastName;
            else if (l.y < kFirstName)
                l.y = kFirstName;
            l.screen.toggle_arrow(l.py);
            l.screen.toggle_arrow(l.y);
            l.py = l.y;
        } else if (k == " ") {
            return;
        }
    }
}

void read_part_names(LessonOne& l) {
    auto list = part_names_list();
    for (int i = 1; i <= 6; ++i) l.part_names[i] = list[i];
}

void show_asked_part(LessonOne& l, int q) {
    const AskedPart& part = asked_part(q);
    l.screen.copy_part(part.x1, part.y1, part.x2, part.y2, part.x, part.y);
    l.sv.screen.locate(part.label_row, part.label_column);
    l.sv.screen.print("Gevraagd onderdeel :");
}

void judge_answer(LessonOne& l, int q) {
    TextScreen& s = l.sv.screen;
    int a = answer_index(l.y);
    l.screen.clear_text_panel();
    if (a == q) {
        print_table(s, right_answer_texts());
    } else {
        l.wrong_answers += 1;
        print_table(s, {
                           {14, 25, "Dat is helaas niet goed."},
                           {16, 25, "Jij wees de " + l.part_names[a] + " aan."},
                           {18, 25, "Het goede antwoord was : " + l.part_names[q] + "."},
                       });
    }
    print_table(s, {
                       {21, 25, "Probeer de volgende. Succes."},
                       {24, 25, "                             de spatiebalk = Verder.", End::Stay},
                   });
    l.sv.keyboard.space_bar_wait();
}

void final_feedback(LessonOne& l) {
    TextScreen& s = l.sv.screen;
    s.locate(16, 25);
    s.print("In deze les heb je totaal : ", End::Stay);
    s.print_number(l.wrong_answers);
    s.print(" fout(en).");
    s.locate(18, 25);
    s.print(closing_message(static_cast<int>(l.wrong_answers)));
    l.repeat = l.wrong_answers >= 2 ? 1 : 0;
    print_table(s, l.repeat == 1 ? lesson_again_texts() : lesson_over_texts());
}

}  // namespace

void parts_quiz(LessonOne& l) {
    print_table(l.sv.screen, quiz_introduction());
    l.y = kFirstName;
    l.py = kFirstName;
    l.screen.toggle_arrow(kFirstName);
    pointer_loop(l);
    l.screen.clear_text_panel();
    read_part_names(l);
    for (int q = 1; q <= 6; ++q) {
        print_table(l.sv.screen, question_instructions());
        show_asked_part(l, q);
        pointer_loop(l);
        judge_answer(l, q);
        l.screen.clear_text_panel();
        l.screen.restore_picture_area();
    }
    final_feedback(l);
    l.sv.keyboard.space_bar_wait();
}

}  // namespace vm
