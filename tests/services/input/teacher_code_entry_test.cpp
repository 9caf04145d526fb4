/*
 * Types key strings into a fake front end and checks whether teacher_code_typed accepts them and
 * where it stops reading. The keys are queued before the entry runs, and in the table cases the
 * rest is then drained from the same queue, so the leftover text shows which key ended the entry.
 */
#include "services/input/teacher_code_entry.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/fake_frontend.h"

namespace vm {
namespace {

struct CodeCase {
    const char* keys;
    bool closes;
    const char* left_over;  // the keys not yet read when the entry returns
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << "keys \"" << c.keys << "\""; }

class TeacherCodeEntry : public testing::TestWithParam<CodeCase> {};

TEST_P(TeacherCodeEntry, ClosesOnlyOnEnterAfterTheCode) {
    test::FakeFrontend frontend;
    Keyboard keyboard(frontend);
    Settings settings;
    frontend.type(GetParam().keys);
    EXPECT_EQ(teacher_code_typed(keyboard, settings), GetParam().closes);
    std::string left;
    while (!frontend.all_keys_used()) left += static_cast<char>(frontend.wait_key().character);
    EXPECT_EQ(left, GetParam().left_over);
}

// The entry ends on the first Enter or on the eleventh character: ABCDEFGHIJK returns with its
// Enter unread, while ABCDEFGHIJ still waits for Enter and takes it.
INSTANTIATE_TEST_SUITE_P(Typing, TeacherCodeEntry,
                         testing::Values(CodeCase{"KOLBA\r", true, ""}, CodeCase{"kolba\rX", true, "X"},
                                         CodeCase{"KoLbA\r", true, ""}, CodeCase{"\rKOLBA\r", false, "KOLBA\r"},
                                         CodeCase{"KOLB\r", false, ""}, CodeCase{"KOLBAA\r", false, ""},
                                         CodeCase{"KOLBX\bA\r", false, ""},  // Backspace is typed, not obeyed
                                         CodeCase{"ABCDEFGHIJK\r", false, "\r"},
                                         CodeCase{"ABCDEFGHIJ\r", false, ""}));

TEST(TeacherCodeEntryKeys, AnExtendedKeyCountsTwoCharacters) {
    test::FakeFrontend frontend;
    Keyboard keyboard(frontend);
    Settings settings;
    frontend.type("ABCDEFGHI");
    frontend.press_extended(0x48);  // the tenth and eleventh characters
    frontend.type("\r");
    // Nine letters and two for the extended key make eleven, so the entry returns before the
    // Enter.
    EXPECT_FALSE(teacher_code_typed(keyboard, settings));
    EXPECT_FALSE(frontend.all_keys_used());
}

}  // namespace
}  // namespace vm
