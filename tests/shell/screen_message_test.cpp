// The screen message that takes the program's place: every word of every
// line is shown, wrapped at the screen's width, and it waits for one key.
#include "shell/screen_message.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_frontend.h"

namespace vm {
namespace {

std::string row_text(const Display& d, int row) {
    std::string text;
    for (int c = 1; c <= 80; ++c) text += static_cast<char>(d.cell(row, c).character);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(ScreenMessage, WrapsLongLinesAtWordsAndLongWordsAtTheEdgeAndWaitsForAKey) {
    Display display;
    test::FakeFrontend frontend;
    frontend.type("xy");
    std::string path = "/srv/" + std::string(90, 'k') + "/velmorante.ini";
    std::string words;
    for (int i = 0; i < 30; ++i) words += "woord" + std::to_string(i) + " ";
    show_screen_message(display, frontend,
                        {"Kop van het bericht.", "", "Bestand: " + path, words, "  ingesprongen " + words});

    EXPECT_EQ(display.mode(), 0);
    EXPECT_EQ(row_text(display, 2), "  Kop van het bericht.");
    EXPECT_EQ(display.cell(2, 3).attribute, 0x0F) << "the heading stands out";
    EXPECT_EQ(display.cell(4, 3).attribute, 0x07);
    // The path, too long for a row, starts a row of its own and goes on in
    // the next one, nothing lost.
    EXPECT_EQ(row_text(display, 4), "  Bestand:");
    EXPECT_EQ(row_text(display, 5).size(), 78u);
    int row = 6;
    EXPECT_EQ(row_text(display, 5).substr(2) + row_text(display, row).substr(2), path);
    // The words wrap at spaces, every row within the screen's margins.
    std::string all_words;
    int indented_rows = 0;
    for (int r = row + 1; r <= 24; ++r) {
        std::string text = row_text(display, r);
        EXPECT_LE(text.size(), 78u) << r;
        if (text.empty()) continue;
        if (text.rfind("    ", 0) == 0) ++indented_rows;
        all_words += text.substr(text.find_first_not_of(' ')) + " ";
    }
    EXPECT_EQ(all_words, words + "ingesprongen " + words);
    EXPECT_GE(indented_rows, 2) << "an indented line keeps its indent when it wraps";
    EXPECT_FALSE(frontend.all_keys_used()) << "one key ends the message";
}

}  // namespace
}  // namespace vm
