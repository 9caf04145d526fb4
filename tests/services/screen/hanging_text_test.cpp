// Paragraphs broken into lines that fit their columns, under a lead.
#include "services/screen/hanging_text.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// The layout holds, in order, what starts each line, the column where the text begins and the
// widest line allowed, that start included.
struct HangingCase {
    const char* lead;
    const char* text;
    HangingLayout layout;
    const char* expected;
};

// With a width of 18, "three four" after eight columns fills the line exactly; a lead of twelve
// columns reaches past column 8 and so gets a line of its own.
TEST(HangingText, BreaksAtSpacesWithinTheWidthUnderItsLead) {
    for (const HangingCase& c : {
             HangingCase{"  key", "one two three four", {"", 8, 18}, "  key   one two\n        three four\n"},
             HangingCase{"  a_long_key", "one two", {"", 8, 18}, "  a_long_key\n        one two\n"},
             HangingCase{"", "one two three", {"# ", 0, 9}, "# one two\n# three\n"},
             HangingCase{"k", "verylongwordthatdoesnotfit x", {"", 4, 10}, "k   verylongwordthatdoesnotfit\n    x\n"},
             HangingCase{"", "één twee", {"", 0, 7}, "één\ntwee\n"},    // a UTF-8 letter is one column
             HangingCase{"", "éé ab", {"", 0, 5}, "éé ab\n"},
         })
        EXPECT_EQ(hanging_text(c.lead, c.text, c.layout), c.expected) << c.text;
}

// The ï takes two bytes, so the word is 15 bytes long but 14 columns wide.
TEST(HangingText, CountsColumnsNotBytes) {
    EXPECT_EQ(columns_of("geïnstalleerde"), 14u);
    EXPECT_EQ(columns_of(""), 0u);
}

}  // namespace
}  // namespace vm
