// A new code is checked against what a guesser tries first.
#include "shell/code_advice.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(CodeAdvice, CommonWordsAndTheirNearVariantsAreKnown) {
    // Besides plain words these cover a digit added, a letter put in front, one letter repeated,
    // the alphabet forwards and backwards, and a row of the keyboard.
    for (const char* word : {"KOLBA", "WACHTWOORD", "PASSWORD1", "XSCHUIFMAAT", "AAAAAAAA", "ABCDEFGH", "ZYXWVUTS",
                             "QWERTY", "NONIUSJE"})
        EXPECT_TRUE(is_common_word(word)) << word;
    // ZONNEBLOEM is an ordinary Dutch word, so not every dictionary word counts as common.
    for (const char* code : {"KWTRPLZNB", "BRAQUXEL", "VLMTRQS", "ZONNEBLOEM"})
        EXPECT_FALSE(is_common_word(code)) << code;
}

TEST(CodeAdvice, WarnsOfAShortCodeAndOfAWordButNotOfALongRandomOne) {
    EXPECT_EQ(code_warnings(kTeacherCode, "KWTRPLZNB").size(), 0u);
    // Five letters that form no word give the length warning alone, which names 8. SCHUIFMAAT has
    // ten letters and gives only the word warning.
    std::vector<std::string> short_one = code_warnings(kTeacherCode, "QXZVB");
    ASSERT_EQ(short_one.size(), 1u);
    EXPECT_NE(short_one[0].find("short"), std::string::npos) << short_one[0];
    EXPECT_NE(short_one[0].find("8"), std::string::npos) << short_one[0];
    std::vector<std::string> word = code_warnings(kTeacherAccessName, "SCHUIFMAAT");
    ASSERT_EQ(word.size(), 1u);
    EXPECT_NE(word[0].find("common word"), std::string::npos) << word[0];
    EXPECT_EQ(code_warnings(kTeacherCode, "KOLBA").size(), 2u) << "the default is both";
}

}  // namespace
}  // namespace vm
