// The practice menu, in the look of the courseware's title screen: each
// vernier, then each with a zero error, then the stop, numbered in turn.
#include <stdexcept>
#include <string>
#include <vector>

#include "practice/practice.h"
#include "practice/practice_round.h"
#include "practice/practice_text.h"
#include "services/menu_table.h"

namespace vm {
namespace {

struct PracticeChoice {
    const VernierKind* kind;  // none: stop
    bool with_zero_error;
};

// The choices' texts, made once from the kinds.
struct PracticeMenu {
    // The choices are filled in a second loop, after the last push_back into texts, so no growth
    // of this vector moves a string that a choice was made from.
    std::vector<std::string> texts;
    std::vector<MenuChoice<PracticeChoice>> choices;
    std::string keys_hint;  // "Druk 1, 2, 3, 4, 5, 6 of 7."
    Menu<PracticeChoice> menu() const { return {10, 5, choices}; }
};

// Built on the first call and kept for the life of the program; later calls return the same
// object, so practice can hold a reference to it.
const PracticeMenu& practice_menu() {
    static const PracticeMenu made = [] {
        PracticeMenu m;
        std::vector<PracticeChoice> actions;
        // The order has to match practice_menu_key, which numbers the kinds without a zero error
        // first and then the same kinds with one. With three kinds the keys are 1 to 3 and 4 to 6.
        for (bool zero_error : {false, true})
            for (const VernierKind& kind : kVernierKinds) {
                std::string key(1, practice_menu_key(kind, zero_error));
                m.texts.push_back(key + ". Een " + std::string(kind.name) + ". nonius" +
                                  (zero_error ? " met nulfout." : "."));
                actions.push_back({&kind, zero_error});
            }
        // Read before the stop itself is added: six entries give '7'. Keys are single characters
        // counted up from '1', so they stay digits for at most nine choices.
        const char stop = static_cast<char>('1' + actions.size());
        m.texts.push_back(std::string(1, stop) + ". Stoppen.");
        actions.push_back({nullptr, false});
        m.keys_hint = "Druk ";
        for (size_t i = 0; i < actions.size(); ++i) {
            m.choices.push_back({static_cast<char>('1' + i), m.texts[i], cga::kLightCyan, actions[i]});
            // With seven choices, i from 0 to 4 adds a comma, i = 5 adds " of " and i = 6 the full
            // stop.
            m.keys_hint += std::string(1, static_cast<char>('1' + i)) +
                           (i + 2 < actions.size() ? ", " : i + 2 == actions.size() ? " of " : ".");
        }
        return m;
    }();
    return made;
}

void menu_screen(TextScreen& screen, const PracticeMenu& m) {
    screen.new_screen(kTextMode, cga::kYellow);
    say(screen, 2, 10, "OEFENEN MET DE NONIUS.");
    say(screen, 4, 10, "Aflezen en zetten van een nonius, ook met een nulfout.");
    say(screen, 6, 10, "Tien maten aflezen en tien zetten; er wordt niets bewaard.");
    say(screen, 8, 5, "Maak je keuze !");
    show_choices(screen, m.menu());
    screen.set_colour(cga::kLightGreen + cga::kBlink);
    say(screen, 24, 50, m.keys_hint);
    screen.set_colour(cga::kYellow);
}

}  // namespace

char practice_menu_key(const VernierKind& kind, bool with_zero_error) {
    // The position comes from the address, so kind must be an element of kVernierKinds itself; a
    // copy of one does not do.
    auto index = static_cast<size_t>(&kind - kVernierKinds.data());
    if (index >= kVernierKinds.size()) throw std::invalid_argument("not a vernier of the menu");
    return static_cast<char>('1' + index + (with_zero_error ? kVernierKinds.size() : 0));
}

void practice(Services& services) {
    const PracticeMenu& m = practice_menu();
    // A finished round comes back here, and the menu is drawn anew over the round's graphics
    // screen.
    for (;;) {
        menu_screen(services.screen, m);
        const PracticeChoice& choice = poll_choice(services, m.menu(), WrongKey::Ignored).action;
        if (!choice.kind) return;
        practice_round(services, *choice.kind, choice.with_zero_error);
    }
}

}  // namespace vm
