// Typed text, as UTF-8, in the courseware's code page.
#include "services/screen/cp437.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(Cp437, Utf8TextKeepsTheCharactersOfTheCodePageAndDropsTheRest) {
    struct Case {
        std::string utf8;
        std::string cp437;
    };
    const Case cases[] = {
        {"Jan 4.5", "Jan 4.5"},
        {"é ü ß", "\x82 \x81 \xE1"},        // a French, a German keyboard
        {"½±", "\xAB\xF1"},
        {"a€b", "ab"},                       // the euro sign is not in the code page
        {"a\xC3", "a"},                      // a character cut off
        {"\xFF" "b\x80", "b"},               // bytes that are not UTF-8
        {"\r\t", ""},                        // control characters are keys, not text
    };
    for (const Case& c : cases) EXPECT_EQ(utf8_to_cp437(c.utf8), c.cp437) << c.utf8;
}

}  // namespace
}  // namespace vm
