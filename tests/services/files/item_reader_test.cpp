/*
 * Feeds byte strings to the item reader and checks the sequence of numbers and texts it yields.
 * Number and text reads share one position, so they can be mixed, and each gives an empty optional
 * when no item is left.
 */
#include "services/files/item_reader.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

ItemReader reader(const std::string& content) { return ItemReader(std::vector<uint8_t>(content.begin(), content.end())); }

TEST(ItemReader, ReadsNumbersAcrossBlanksCommasAndLineEnds) {
    // A comma with blanks around it separates only once. `7mm` counts as 7, and `x`, which has no
    // digits, as 0 and not as the end.
    ItemReader items = reader(" 12.50\r\n100.00\r\n  0.80\r\n1 2,3.5E+01 , -.25\n7mm x");
    std::vector<float> values;
    while (auto v = items.number()) values.push_back(*v);
    EXPECT_EQ(values, (std::vector<float>{12.5f, 100, 0.8f, 1, 2, 35, -0.25f, 7, 0}));
}

TEST(ItemReader, ReadsANumberBackFromThePicturesOverflowForm) {
    ItemReader items = reader("% 1000\r\n%-123.456\r\n 12.00\r\n");
    EXPECT_EQ(items.number(), 1000.0f);
    EXPECT_EQ(items.number(), -123.456f);
    EXPECT_EQ(items.number(), 12.0f);
}

TEST(ItemReader, ReadsTheNumberNearestToItsDecimalText) {
    // "0.1" is the single nearest to one tenth, not a rounding of a double.
    EXPECT_EQ(*reader("0.1").number(), 0.1f);
    // 16777217 is 2^24 + 1, halfway between two singles; the tie goes to the even one, 16777216.
    EXPECT_EQ(*reader("16777217").number(), 16777216.0f);
    EXPECT_EQ(*reader("+.5").number(), 0.5f);
}

TEST(ItemReader, ReadsTextUpToACommaOrTheLineEnd) {
    // Leading blanks go, trailing ones stay; quotes protect the comma inside them.
    ItemReader items = reader("  VAN DER BERG \r\nA,B\r\n\"C, D\" ,E");
    std::vector<std::string> texts;
    while (auto t = items.text()) texts.push_back(*t);
    EXPECT_EQ(texts, (std::vector<std::string>{"VAN DER BERG ", "A", "B", "C, D", "E"}));
}

TEST(ItemReader, HasNothingLeftAfterTheLastItem) {
    ItemReader items = reader("JANSEN\r\n 1.00\r\n \r\n");
    EXPECT_EQ(items.text(), "JANSEN");
    EXPECT_EQ(items.number(), 1.0f);
    EXPECT_EQ(items.number(), std::nullopt);
    EXPECT_EQ(items.text(), std::nullopt);
}

}  // namespace
}  // namespace vm
