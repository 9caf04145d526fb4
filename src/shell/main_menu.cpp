#include "shell/main_menu.h"

#include "lesson_names/names_lesson.h"
#include "lesson_vernier/vernier_lesson.h"
#include "services/control.h"
#include "services/screen_table.h"
#include "shell/measuring_lesson.h"

namespace vm {
namespace {

using LessonEntry = void (*)(Services&, ProgramState&);

LessonEntry lesson_for_key(char key) {
    switch (key) {
    case '1': return names_lesson;
    case '2': return vernier_lesson;
    case '3': return measuring_lesson;
    default: return nullptr;
    }
}

void title_screen(TextScreen& screen) {
    screen.new_screen(0, 14);
    print_table(screen, {
                            {2, 10, "Disk No:1    DE VELMORANTE."},
                            {4, 10, "3 lessen over en met de velmorante door P.Q.Trimbelo."},
                            {10, 5, "Maak Uw keuze !"},
                            {13, 5, "1. Benamingen van de velmorante.", End::Line, 11},
                            {15, 5, "2. Leren aflezen van 1/10 mm. nonius."},
                            {17, 5, "3. Meetles. 30 Maten meten van een werkstuk met de velmorante."},
                            {19, 5, "4. Stoppen en terug naar dos."},
                            {23, 50, "Druk 1, 2, 3 of 4.", End::Line, 26},
                        });
    screen.set_colour(14);
}

}  // namespace

void main_menu(Services& services, ProgramState& state) {
    title_screen(services.screen);
    for (;;) {
        std::string key = services.keyboard.poll();
        if (key == "4") throw ProgramEnd{0};
        if (key.size() == 1 && key[0] >= '1' && key[0] <= '3') {
            if (LessonEntry lesson = lesson_for_key(key[0])) lesson(services, state);
        }
    }
}

}  // namespace vm
