// The practice menu, in the look of the courseware's title screen.
#include "practice/practice.h"
#include "practice/practice_round.h"
#include "practice/practice_text.h"
#include "services/menu_table.h"

namespace vm {
namespace {

// What a menu line leads to: the vernier to practise on, and whether its round has a zero error.
struct PracticeChoice {
    const VernierKind* kind;  // none: stop
    bool with_zero_error;
};

// The entries point into kVernierKinds by position, so its order has to stay 1/10, 1/20, 1/50 mm
// to match the texts here.
constexpr MenuChoice<PracticeChoice> kChoices[] = {
    {'1', "1. Een 1/10 mm. nonius.", cga::kLightCyan, {&kVernierKinds[0], false}},
    {'2', "2. Een 1/20 mm. nonius.", cga::kLightCyan, {&kVernierKinds[1], false}},
    {'3', "3. Een 1/50 mm. nonius.", cga::kLightCyan, {&kVernierKinds[2], false}},
    {'4', "4. Een 1/10 mm. nonius met nulfout.", cga::kLightCyan, {&kVernierKinds[0], true}},
    {'5', "5. Een 1/20 mm. nonius met nulfout.", cga::kLightCyan, {&kVernierKinds[1], true}},
    {'6', "6. Een 1/50 mm. nonius met nulfout.", cga::kLightCyan, {&kVernierKinds[2], true}},
    {'7', "7. Stoppen.", cga::kLightCyan, {nullptr, false}},
};
constexpr Menu<PracticeChoice> kMenu{10, 5, kChoices};

void menu_screen(TextScreen& screen) {
    screen.new_screen(kTextMode, cga::kYellow);
    say(screen, 2, 10, "OEFENEN MET DE NONIUS.");
    say(screen, 4, 10, "Aflezen en zetten van een nonius, ook met een nulfout.");
    say(screen, 6, 10, "Tien maten aflezen en tien zetten; er wordt niets bewaard.");
    say(screen, 8, 5, "Maak je keuze !");
    show_choices(screen, kMenu);
    // The blinking green is for the key prompt alone; yellow is set again after it.
    screen.set_colour(cga::kLightGreen + cga::kBlink);
    say(screen, 24, 50, "Druk 1, 2, 3, 4, 5, 6 of 7.");
    screen.set_colour(cga::kYellow);
}

}  // namespace

void practice(Services& services) {
    for (;;) {
        // Drawn anew on each pass, because a round leaves its own screen behind.
        menu_screen(services.screen);
        const PracticeChoice& choice = poll_choice(services, kMenu, WrongKey::Ignored).action;
        // Only the stop line has no kind, and it must be caught before the kind is dereferenced
        // below.
        if (!choice.kind) return;
        practice_round(services, *choice.kind, choice.with_zero_error);
    }
}

}  // namespace vm
