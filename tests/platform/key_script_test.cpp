/*
 * Checks how the text of a key script becomes a list of items (keys, waits, snapshots,
 * expectations of the screen) and which text is refused. Two tables, of single keys and of
 * malformed scripts, each feed one parameterised test; the other tests look at order, kept text
 * and long lines. Whole scripts go through parse_key_script, while two tests drive KeyScriptParser
 * directly, whose feed may cut the text anywhere and whose finish ends it. A refusal comes as a
 * KeyScriptError with a line and column counted from 1.
 */
#include "platform/headless/key_script.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace vm {
namespace {

using Kind = ScriptItem::Kind;

// One of the two codes is zero in each row: a key with a character has scan 0, and a key without
// one has character 0 and its PC scan code, so 'H' (72) stands for the up arrow.
struct TokenCase {
    const char* script;
    uint8_t character;
    uint8_t scan;
};

// GoogleTest finds this by the argument's namespace, so a failing case is named by its script and
// not by its raw bytes.
void PrintTo(const TokenCase& c, std::ostream* os) { *os << "\"" << c.script << "\""; }

class KeyTokens : public testing::TestWithParam<TokenCase> {};

TEST_P(KeyTokens, DeliverThePcKey) {
    auto items = parse_key_script(GetParam().script);
    // An assertion and not an expectation, since items[0] must not be read from an empty list.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, Kind::Key);
    EXPECT_EQ(items[0].key.character, GetParam().character);
    EXPECT_EQ(items[0].key.scan, GetParam().scan);
}

// A bare < opens a token, so the character itself is written <lt>. The last row is ë as two bytes
// of UTF-8, delivered as the one code 137 it has in the PC's character set.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyTokens,
    testing::Values(TokenCase{"<space>", ' ', 0}, TokenCase{"<enter>", 13, 0}, TokenCase{"<bs>", 8, 0},
                    TokenCase{"<esc>", 27, 0}, TokenCase{"<tab>", 9, 0}, TokenCase{"<lt>", '<', 0},
                    TokenCase{"<up>", 0, 'H'}, TokenCase{"<down>", 0, 'P'}, TokenCase{"<left>", 0, 'K'},
                    TokenCase{"<right>", 0, 'M'}, TokenCase{"<home>", 0, 'G'}, TokenCase{"<end>", 0, 'O'},
                    TokenCase{"<pgup>", 0, 'I'}, TokenCase{"<pgdn>", 0, 'Q'}, TokenCase{"<ins>", 0, 'R'},
                    TokenCase{"<del>", 0, 'S'}, TokenCase{"<f1>", 0, ';'}, TokenCase{"<f10>", 0, 'D'},
                    TokenCase{"<f11>", 0, 133}, TokenCase{"<f12>", 0, 134}, TokenCase{"a", 'a', 0},
                    TokenCase{"Z", 'Z', 0}, TokenCase{" ", ' ', 0}, TokenCase{"\xC3\xAB", 137, 0}));

TEST(KeyScript, SkipsLineEndsAndCommentsAndKeepsOrder) {
    auto items = parse_key_script("ab\r\n<# a comment, with < and blanks>c<wait 18><snap step-1.a>\n<enter>");
    // Neither the line ends nor the comment leave an item, and the < inside the comment opens no
    // token: a, b, c, the wait, the snap and <enter> make six.
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].key.character, 'a');
    EXPECT_EQ(items[1].key.character, 'b');
    EXPECT_EQ(items[2].key.character, 'c');
    EXPECT_EQ(items[3].kind, Kind::Wait);
    EXPECT_EQ(items[3].wait_ticks, 18);
    EXPECT_EQ(items[4].kind, Kind::Snap);
    EXPECT_EQ(items[4].snap_name, "step-1.a");
    EXPECT_EQ(items[5].key.character, 13);
}

struct BadScript {
    const char* script;
    int line;
    int column;
};

void PrintTo(const BadScript& c, std::ostream* os) { *os << "\"" << c.script << "\""; }

class MalformedScripts : public testing::TestWithParam<BadScript> {};

TEST_P(MalformedScripts, NameTheirLineAndColumn) {
    try {
        parse_key_script(GetParam().script);
        // Reached only if the script was accepted without an exception.
        FAIL() << "accepted " << GetParam().script;
    } catch (const KeyScriptError& e) {
        EXPECT_EQ(e.line, GetParam().line);
        EXPECT_EQ(e.column, GetParam().column);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedScripts,
                         testing::Values(BadScript{"<bogus>", 1, 1}, BadScript{"ab\ncd<wait>", 2, 3},
                                         BadScript{"<wait x>", 1, 1}, BadScript{"<snap ../x>", 1, 1},
                                         BadScript{"<snap>", 1, 1}, BadScript{"x<enter", 1, 2},
                                         BadScript{"<up\n>", 1, 1}, BadScript{"<space now>", 1, 1},
                                         BadScript{"\xE2\x82\xAC", 1, 1}, BadScript{"\xFF", 1, 1},
                                         // The mouse's place: two whole numbers within 640 × 200.
                                         BadScript{"<mouse>", 1, 1}, BadScript{"x<mouse 3>", 1, 2},
                                         BadScript{"<mouse 640 0>", 1, 1}, BadScript{"<mouse 0 200>", 1, 1},
                                         BadScript{"<mouse -1 5>", 1, 1}, BadScript{"<click 5>", 1, 1},
                                         BadScript{"<press a b>", 1, 1}, BadScript{"<release 1 2 3>", 1, 1},
                                         BadScript{"<mouse 1  2>", 1, 1}, BadScript{"<mouse 0001 2>", 1, 1},
                                         // An expectation needs its text.
                                         BadScript{"a\nb<expect>", 2, 2}, BadScript{"<expect-not>", 1, 1}));

// An expectation keeps its text whole, blanks and all, and its line.
TEST(KeyScript, ExpectationsKeepTheirTextAndLine) {
    auto items = parse_key_script("4\n<# the menu ><expect  Maat No:  1 ><EXPECT-NOT Stoppen.>x");
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].kind, Kind::Expect);
    // snap_name also carries an expectation's text. One blank ends the token's name and the rest
    // is text, so of the two blanks after <expect one is kept.
    EXPECT_EQ(items[1].snap_name, " Maat No:  1 ");
    EXPECT_TRUE(items[1].expect_shown);
    EXPECT_EQ(items[1].line, 2);
    EXPECT_EQ(items[2].kind, Kind::Expect);
    EXPECT_EQ(items[2].snap_name, "Stoppen.");
    EXPECT_FALSE(items[2].expect_shown);
    EXPECT_EQ(items[3].key.character, 'x');
}

TEST(KeyScript, ATokenSplitAcrossPiecesIsTakenWhenComplete) {
    KeyScriptParser parser;
    parser.feed("x<ent");
    EXPECT_EQ(parser.items().size(), 1u);
    parser.feed("er>\xC3");
    // The lone first byte of ë gives no item yet; it is held until its second byte comes.
    EXPECT_EQ(parser.items().size(), 2u);
    parser.feed("\xAB");
    parser.finish();
    ASSERT_EQ(parser.items().size(), 3u);
    EXPECT_EQ(parser.items()[1].key.character, 13);
    EXPECT_EQ(parser.items()[2].key.character, 137);
}

// Many lessons on one line: every item in its place, and a fault at the
// line's end named at its column.
TEST(KeyScript, OneLineOfManyLessonsKeepsEveryItemAndItsColumns) {
    const std::string lesson = "3jansen<enter>J<# measure 1><wait 18>24.65<enter><right><snap m1> ";
    const int lessons = 2000;
    std::string line;
    for (int i = 0; i < lessons; ++i) line += lesson;
    auto items = parse_key_script(line);
    // A lesson gives 19 items: 3jansen is 7, <enter> and J make 9, the wait is item 9 counted from
    // 0, 24.65 adds 5, then come <enter>, <right>, the snap at 17 and the blank.
    ASSERT_EQ(items.size(), 19u * lessons);
    EXPECT_EQ(items[19 * (lessons - 1) + 9].kind, Kind::Wait);
    EXPECT_EQ(items[19 * (lessons - 1) + 17].snap_name, "m1");
    EXPECT_EQ(items.back().key.character, ' ');
    try {
        parse_key_script(line + "<bogus>");
        FAIL() << "accepted <bogus>";
    } catch (const KeyScriptError& e) {
        EXPECT_EQ(e.line, 1);
        // Each character here is one byte, so the size gives the column: 66 bytes times 2000
        // lessons puts <bogus> at column 132001.
        EXPECT_EQ(e.column, static_cast<int>(line.size()) + 1);
    }
}

// A token that comes a byte at a time, as standard input may bring it.
TEST(KeyScript, ATokenArrivingByteByByteIsTakenOnceOrRefusedAtItsLineEnd) {
    KeyScriptParser parser;
    for (char c : std::string("ab<# a long comment that arrives slowly><wait 5>")) {
        // The view points at the loop's own c, which ends with each pass, so the parser has to
        // copy what it holds of an unfinished token.
        parser.feed(std::string_view(&c, 1));
    }
    parser.finish();
    ASSERT_EQ(parser.items().size(), 3u);
    EXPECT_EQ(parser.items()[2].wait_ticks, 5);

    KeyScriptParser broken;
    // This stands outside the try: an unfinished token alone must not be refused, only the line
    // end that follows it.
    for (char c : std::string("x\nyz<enter")) broken.feed(std::string_view(&c, 1));
    try {
        broken.feed("\n>");
        FAIL() << "a token went on past its line's end";
    } catch (const KeyScriptError& e) {
        EXPECT_EQ(e.line, 2);
        EXPECT_EQ(e.column, 3);
    }
}

}  // namespace
}  // namespace vm
