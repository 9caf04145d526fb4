// The mouse events the web page reports, read back as the window's.
#include "platform/web/web_pointer.h"

#include <gtest/gtest.h>

#include <string>

namespace vm {
namespace {

TEST(WebPointer, MovesPressesAndReleasesAtAPixelOfThePicture) {
    using Kind = PointerEvent::Kind;
    const struct {
        std::string text;
        std::optional<PointerEvent> expected;
    } cases[] = {
        {"m0,0", PointerEvent{Kind::Move, 0, 0}},         {"p639,199", PointerEvent{Kind::Press, 639, 199}},
        {"r320,100", PointerEvent{Kind::Release, 320, 100}}, {"m12,7", PointerEvent{Kind::Move, 12, 7}},
        // Outside the largest picture, malformed, or another kind: nothing.
        {"m640,0", std::nullopt},  {"m0,200", std::nullopt},  {"x1,1", std::nullopt},  {"m-1,0", std::nullopt},
        {"m1,", std::nullopt},     {"m,1", std::nullopt},     {"m1,1,", std::nullopt}, {"m1 1", std::nullopt},
        {"m1000,1", std::nullopt}, {"", std::nullopt},        {"m", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(pointer_for_web_event(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace vm
