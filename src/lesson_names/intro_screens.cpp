// The two screens before the tour; the first also writes the six names into
// the name column, where they stay for the rest of the pass.
#include "lesson_names/lesson_one.h"
#include "services/screen/screen_table.h"

namespace vm {
namespace {

// Courseware text, verbatim.
constexpr ScreenText kIntroScreen1[] = {
    {14, 25, "Hierboven is een velmorante getekend. Je moet van"},
    {16, 25, "deze velmorante een aantal onderdelen kennen."},
    {19, 25, "De namen van die onderdelen staan hiernaast."},
    {23, 25, "Druk op de spatiebalk als je dit gelezen hebt."},
    {14, 2, "1. Vaste bek."},
    {16, 2, "2. Binnenbekken."},
    {18, 2, "3. Liniaal."},
    {20, 2, "4. Dieptemaat."},
    {22, 2, "5. Losse bek."},
    {24, 2, "6. Nonius.", End::Stay},
};

// Courseware text, verbatim.
constexpr ScreenText kIntroScreen2[] = {
    {14, 25, "Je moet natuurlijk wel eerst de namen leren, daarom"},
    {16, 25, "kun je nu elk onderdeel apart bekijken."},
    {18, 25, "Elke keer als je op de spatiebalk drukt zal een"},
    {20, 25, "onderdeel met een pijl aangewezen worden."},
    {22, 25, "De naam van dat onderdeel staat dan ook op het scherm."},
    {24, 25, "Druk op de spatiebalk voor verder.", End::Stay},
};

}  // namespace

void intro_screen_1(LessonOne& lesson) {
    print_table(lesson.services.screen, kIntroScreen1);
    lesson.services.keyboard.space_bar_wait();
}

void intro_screen_2(LessonOne& lesson) {
    print_table(lesson.services.screen, kIntroScreen2);
    lesson.services.keyboard.space_bar_wait();
}

}  // namespace vm
