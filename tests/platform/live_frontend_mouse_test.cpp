// The mouse in the real-time front ends: its events keep their place among
// the keys, moves that follow each other make one, and only the waits that
// follow the mouse see it.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/live_frontend.h"

namespace vm {
namespace {

using Kind = PointerEvent::Kind;

// A front end whose keys and mouse events come from the test, all at once.
class MouseFrontend : public LiveFrontend {
public:
    using LiveFrontend::LiveFrontend;
    bool graphics_capable() const override { return true; }
    void beep() override {}

    std::vector<Input> arriving;

protected:
    // Hands over the whole batch in one wait, whatever the deadline, then empties it, so each
    // event comes once and a test can fill the vector again.
    void wait_for_input(Clock::time_point deadline) override {
        for (const Input& input : arriving) {
            if (input.key) push_key(*input.key);
            if (input.pointer) push_pointer(*input.pointer);
        }
        // The 5 ms cap lets a wait with a far deadline return too, so the front end gets control
        // back when nothing is coming.
        if (arriving.empty()) std::this_thread::sleep_until(std::min(deadline, Clock::now() + std::chrono::milliseconds(5)));
        arriving.clear();
    }
    void show() override {}
};

Input key(char c) { return {KeyPress{static_cast<uint8_t>(c), 0}, std::nullopt}; }
Input mouse(Kind kind, int x, int y) { return {std::nullopt, PointerEvent{kind, x, y}}; }

// What the front end handed over, as words: "a" for a key, "move 1,2" ...
std::string described(const Input& input) {
    if (input.key) return std::string(1, static_cast<char>(input.key->character));
    if (!input.pointer) return "nothing";
    // The kind's numeric value picks the word, so this order has to follow that of
    // PointerEvent::Kind.
    const char* kinds[] = {"move", "press", "release"};
    return std::string(kinds[static_cast<int>(input.pointer->kind)]) + " " + std::to_string(input.pointer->x) + "," +
           std::to_string(input.pointer->y);
}

// Only the moves to 3,3 and 4,4 are neighbours; a key or button event parts the other moves, so
// eight arrivals make seven events.
const std::vector<Input> kArrivals = {
    mouse(Kind::Move, 1, 1), key('a'), mouse(Kind::Press, 2, 2), mouse(Kind::Move, 3, 3), mouse(Kind::Move, 4, 4),
    key('b'),                mouse(Kind::Move, 5, 5), mouse(Kind::Release, 6, 6),
};

TEST(LiveFrontendMouse, HandsOverKeysAndMouseEventsInTheirOrderAndMakesOneMoveOfMovesInARow) {
    Display display;
    MouseFrontend frontend(display);
    frontend.arriving = kArrivals;
    std::vector<std::string> taken;
    // Three polls more than the seven expected events: one handed over twice would show up in the
    // list.
    for (int i = 0; i < 10; ++i) {
        Input input = frontend.poll_input();
        if (std::string d = described(input); d != "nothing") taken.push_back(d);
    }
    EXPECT_EQ(taken, (std::vector<std::string>{"move 1,1", "a", "press 2,2", "move 4,4", "b", "move 5,5",
                                               "release 6,6"}));
}

TEST(LiveFrontendMouse, PollingForKeysPassesOverTheMouse) {
    Display display;
    MouseFrontend frontend(display);
    frontend.arriving = kArrivals;
    std::string typed;
    for (int i = 0; i < 10; ++i)
        if (auto k = frontend.poll_key()) typed += static_cast<char>(k->character);
    EXPECT_EQ(typed, "ab");
    // The polls above also used up the two events after 'b', so this round starts with an empty
    // queue. The first key wait drops the move to 1,1, the second the press and the move to 4,4,
    // which leaves 5,5 and the release.
    frontend.arriving = kArrivals;
    EXPECT_EQ(frontend.wait_key().character, 'a');
    EXPECT_EQ(frontend.wait_key().character, 'b');
    EXPECT_EQ(described(frontend.poll_input()), "move 5,5") << "the events after the last key wait for a poll";
    EXPECT_FALSE(frontend.poll_key());
    EXPECT_EQ(described(frontend.poll_input()), "nothing") << "the poll for keys passed over the release";
}

TEST(LiveFrontendMouse, MouseEventsLeaveRoomForFifteenKeys) {
    Display display;
    MouseFrontend frontend(display);
    // All forty events arrive in one wait, before a key is taken, so 'p' to 't' find the buffer
    // full. Were mouse events counted against the same fifteen places, eight presses would leave
    // room for only seven keys.
    for (int i = 0; i < 20; ++i) {
        frontend.arriving.push_back(mouse(Kind::Press, i, 0));
        frontend.arriving.push_back(key(static_cast<char>('a' + i)));
    }
    std::string typed;
    while (auto k = frontend.poll_key()) typed += static_cast<char>(k->character);
    EXPECT_EQ(typed, "abcdefghijklmno");
}

}  // namespace
}  // namespace vm
