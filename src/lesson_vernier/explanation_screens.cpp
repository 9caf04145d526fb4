/*
 * Keeps the texts of the numbered explanation screens and prints one on request. The texts fill
 * rows 14 to 24 and speak of the drawing above them, with readings written out as fixed words: 23
 * mm in screen 3, 39 in screen 4, 10.7 in screen 15. Nothing here reads the vernier's position, so
 * a change to a reading has to be made both in the text and where the vernier is set. Some screens
 * work as pairs, with a question followed by its answer: 5 and 6 (27 mm), 10 and 11 (0 mm), 16 and
 * 17 (24.3 mm).
 */
#include "lesson_vernier/explanation_screens.h"

#include <array>

namespace vm {
namespace {

// Courseware text, verbatim.
constexpr ScreenText kScreen1[] = {
    {14, 3, "Van de bovenstaande velmorante heb je een aantal"},
    {16, 3, "onderdelen moeten leren. Een heel belangrijk onderdeel"},
    {18, 3, "is de nonius. Met de nonius en de liniaal kun je op"},
    {20, 3, "vijfhonderdste (0.05) mm. aflezen. In deze les leer je"},
    {22, 3, "hoe je dat moet doen."},
    {24, 35, "Verder ? Klik dan in verder.", End::Stay},
};

// Courseware text, verbatim.
constexpr ScreenText kScreen2[] = {
    {14, 3, "Hierboven zijn de liniaal en de nonius vergroot getekend."},
    {16, 3, "Als je goed kijkt zie je dat er van de nonius 2 streepjes"},
    {18, 3, "gelijk staan met een streepje van de liniaal. (0 en 10)."},
    {20, 3, "Wij kijken alleen naar de 0. (Zie pijl)."},
    {24, 3, "                           Gelezen ? Klik dan in verder.", End::Stay},
};

// Courseware text, verbatim.
constexpr ScreenText kScreen3[] = {
    {14, 3, "De streep van de nonius die gelijk staat noemen we de :"},
    {16, 3, "N O N I U S - N U L   streep."},
    {18, 3, "De streep van de liniaal die gelijk staat is het :"},
    {20, 3, "23 mm. streepje."},
    {22, 3, "Nu staat de velmorante op 23 mm."},
    {24, 3, "                            Verder ? Klik dan in verder.", End::Stay},
};

// Courseware text, verbatim.
constexpr ScreenText kScreen4[] = {
    {14, 3, "De velmorante staat nu op een andere maat."},
    {16, 3, "Als je weer goed kijkt, zie je dat de nonius 0 gelijk"},
    {18, 3, "staat met het 39 mm. streepje."},
    {21, 3, "De maat is dus : 39 mm."},
    {24, 3, "                         Verder ? Klik dan in verder.", End::Stay},
};

// Courseware text, verbatim.
constexpr ScreenText kScreen5[] = {
    {18, 3, "Kijk nu zelf of je ziet met welk liniaalstreepje de"},
    {20, 3, "nonius-nul gelijk staat."},
    {24, 3, "                  Weet je het ? Klik dan in verder.", End::Stay},
};

// Courseware text, verbatim.
constexpr ScreenText kScreen6[] = {
    {14, 3, "Als je goed gekeken hebt zou je als antwoord :"},
    {16, 3, "27 mm.     moeten hebben."},
    {18, 3, "Als je een ander antwoord hebt, kijk dan nog eens"},
    {20, 3, "rustig na wat je fout gedaan hebt."},
    {24, 3, "                     Verder ? Klik dan in verder.", End::Stay},
};

// Courseware text, verbatim.
constexpr ScreenText kScreen7[] = {
    {14, 3, "Nu moet je zelf een aantal maten aanwijzen."},
    {16, 3, "Dat aanwijzen doe je met de cursortoetsen."},
    {18, 3, "      Pijl links.  ==>  Maat kleiner."},
    {20, 3, "      Pijl rechts. ==>  Maat groter."},
    {22, 3, "Probeer het maar even."},
    {24, 3, "                  Start overhoring ? Klik dan in verder.", End::Stay},
};

// Courseware text, verbatim.
constexpr ScreenText kScreen8[] = {
    {14, 3, "In het vorige deel moest je de nonius nul steeds gelijk"},
    {16, 3, "zetten met een mm. streepje. Meestal staat deze nonius"},
    {18, 3, "nul niet gelijk met een ander streepje."},
    {20, 3, "Kijk maar hierboven."},
    {24, 3, "Gezien ? Klik dan in verder.", End::Stay},
};

// Courseware text, verbatim.
constexpr ScreenText kScreen9[] = {
    {14, 3, "Als je goed kijkt zie je dat de nonius-nul tussen"},
    {16, 3, "het 28 mm. en 29 mm. streepje van de liniaal staat."},
    {18, 3, "Als je nu toch het aantal hele mm. wilt weten, moet je"},
    {20, 3, "de kleinste mm. maat aflezen.         Dus nu :  28 mm."},
    {24, 25, "Verder ? Klik dan in verder.", End::Stay},
};

// Courseware text, verbatim.
constexpr ScreenText kScreen10[] = {
    {14, 3, "We bekijken nog een voorbeeld. Probeer het eerst zelf"},
    {16, 3, "maar."},
    {24, 3, "Weet je het antwoord ? Klik dan in verder.", End::Stay},
};

// Courseware text, verbatim.
constexpr ScreenText kScreen11[] = {
    {14, 3, "Als het goed is had je : 0 mm."},
    {16, 3, "De nonius-nul staat namelijk tussen de 0 en 1 mm."},
    {18, 3, "Je moet dan de kleinste maat nemen en dat is nul."},
    {20, 3, "Als je een ander antwoord hebt kijk dan nog eens goed."},
    {24, 25, "Verder ? Klik dan in verder.", End::Stay},
};

// Courseware text, verbatim.
constexpr ScreenText kScreen13[] = {
    {14, 3, "Nu zullen we bekijken hoe je op 0.1 mm. moet aflezen."},
    {16, 3, "Als je goed kijkt zie je dat er van de nonius maar 1"},
    {18, 3, "streepje gelijk staat met een ander liniaalstreepje."},
    {20, 3, "Het maakt niet welk streepje van de liniaal dat is."},
    {24, 25, "Gezien ? Klik dan in verder.", End::Stay},
};

// Courseware text, verbatim.
constexpr ScreenText kScreen14[] = {
    {14, 3, "Bij het aflezen van de velmorante begin je altijd met te"},
    {16, 3, "kijken hoeveel hele mm. de maat minimaal is."},
    {18, 3, "Dat is nu 10 mm."},
    {20, 3, "Dan kijk je welk streepje van de nonius precies gelijk staat"},
    {22, 3, "met een liniaalstreepje."},
    {24, 3, "Kijk welk noniusstreepje gelijk staat, klik dan in verder.", End::Stay},
};

// Courseware text, verbatim.
constexpr ScreenText kScreen15[] = {
    {14, 3, "Als je goed kijkt zie je dat het zevende streepje van de"},
    {16, 3, "nonius precies gelijk staat met een liniaalstreepje."},
    {18, 3, "Dat streepje geeft het aantal tiende mm. aan. Dus nu 0.7 mm."},
    {20, 3, "de maat wordt dan : 10 + 0.7 =  10.7 mm.            10"},
    {21, 3, "                   ======================            0.7 +"},
    {22, 3, "                                                    10.7 mm."},
    {24, 3, "Begrepen ? Klik dan in verder.", End::Stay},
};

// Courseware text, verbatim.
constexpr ScreenText kScreen16[] = {
    {14, 3, "We gaan nog een maat bekijken."},
    {16, 3, "Probeer het eerst zelf maar. Weet je het nog ?"},
    {18, 3, "      1. Hoeveel hele mm. is de maat minimaal !"},
    {20, 3, "      2. Welk streepje van de nonius staat precies gelijk !"},
    {22, 3, "      3. Tel het aantal hele en tiende millimeter bijelkaar."},
    {24, 20, "Heb je het antwoord ? Klik dan in verder.", End::Stay},
};

// Courseware text, verbatim.
constexpr ScreenText kScreen17[] = {
    {14, 3, "Als je het goed gedaan hebt is je antwoord :"},
    {17, 3, "24.3 mm."},
    {20, 3, "Als je het fout hebt, kijk dan nog een keer naar de nonius."},
    {24, 25, "Verder ? Klik dan in verder.", End::Stay},
};

// Courseware text, verbatim.
constexpr ScreenText kScreen18[] = {
    {14, 3, "We gaan weer 10 maten proberen."},
    {16, 3, "Ik zet een maat op het scherm en jij zet met de pijltoetsen"},
    {18, 3, "de nonius op de goede plaats."},
    {21, 3, "Sterkte."},
    {24, 25, "Klaar ? Klik dan in verder.", End::Stay},
};

// Screen 12 belongs to the whole-millimetre exercise.
constexpr std::array<std::span<const ScreenText>, 19> kScreens = {
    std::span<const ScreenText>{}, kScreen1, kScreen2, kScreen3, kScreen4, kScreen5, kScreen6, kScreen7, kScreen8,
    kScreen9, kScreen10, kScreen11, std::span<const ScreenText>{}, kScreen13, kScreen14, kScreen15, kScreen16,
    kScreen17, kScreen18,
};

}  // namespace

// The number is used directly as the index, which works because slots 0 and 12 are filled with
// empty spans: without the one at 12, number 13 would show the text of screen 14. Those two
// numbers pass on a table with no lines. Any number outside 0 to 18 makes at() throw
// std::out_of_range, a negative one too, as it converts to a huge unsigned index. A new screen
// needs its entry at its own position and a larger array size. The function neither waits for the
// pupil nor calls for the panel to be cleared; screen 10 has no lines at rows 18 and 20, where
// screen 9 does.
void show_explanation(TextScreen& screen, int number) { print_table(screen, kScreens.at(number)); }

}  // namespace vm
