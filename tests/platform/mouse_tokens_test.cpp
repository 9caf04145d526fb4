// The key script's mouse tokens: moves, presses, releases and clicks in the
// picture's pixels, in their place among the keys (the malformed ones are
// among the key script's).
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/headless/key_script.h"

namespace vm {
namespace {

using Kind = PointerEvent::Kind;

// A key script item as a word: "key:c", "move x,y", "press x,y", "release x,y", "snap NAME".
std::string described(const ScriptItem& item) {
    switch (item.kind) {
    case ScriptItem::Kind::Key:
        return "key:" + std::string(1, static_cast<char>(item.key.character));
    case ScriptItem::Kind::Snap:
        return "snap " + item.snap_name;
    case ScriptItem::Kind::Wait:
        return "wait " + std::to_string(item.wait_ticks);
    case ScriptItem::Kind::Expect:
        return (item.expect_shown ? "expect " : "expect-not ") + item.snap_name;
    case ScriptItem::Kind::Pointer:
        break;
    }
    const char* kinds[] = {"move", "press", "release"};
    return std::string(kinds[static_cast<int>(item.pointer.kind)]) + " " + std::to_string(item.pointer.x) + "," +
           std::to_string(item.pointer.y);
}

struct MouseCase {
    const char* script;
    std::vector<std::string> items;
};

void PrintTo(const MouseCase& c, std::ostream* os) { *os << "\"" << c.script << "\""; }

class MouseTokens : public testing::TestWithParam<MouseCase> {};

TEST_P(MouseTokens, GiveTheMousesEventsInOrderWithTheKeys) {
    std::vector<std::string> items;
    for (const ScriptItem& item : parse_key_script(GetParam().script)) items.push_back(described(item));
    EXPECT_EQ(items, GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MouseTokens,
    testing::Values(
        MouseCase{"<mouse 12 34>", {"move 12,34"}},
        MouseCase{"<mouse 639 199><MOUSE 0 0>", {"move 639,199", "move 0,0"}},
        // Without a place, a press, release or click happens where the mouse was last moved to.
        MouseCase{"<press>", {"press 0,0"}},
        MouseCase{"<mouse 5 6>a<press><release>", {"move 5,6", "key:a", "press 5,6", "release 5,6"}},
        MouseCase{"<click 530 130> ", {"move 530,130", "press 530,130", "release 530,130", "key: "}},
        MouseCase{"<mouse 1 2><click>", {"move 1,2", "press 1,2", "release 1,2"}},
        MouseCase{"<press 100 50><mouse 120 50><release 130 50><snap s>",
                  {"move 100,50", "press 100,50", "move 120,50", "move 130,50", "release 130,50", "snap s"}}));

}  // namespace
}  // namespace vm
