/*
 * Parses one mouse event strictly, from front to back, each step removing what it has read:
 * "p12,5" gives a press at x 12, y 5.
 */
#include "platform/web/web_pointer.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace vm {
namespace {

constexpr std::pair<char, PointerEvent::Kind> kKinds[] = {
    {'m', PointerEvent::Kind::Move}, {'p', PointerEvent::Kind::Press}, {'r', PointerEvent::Kind::Release}};

// A whole number of at most three digits below `limit`, read from the front of `text`.
std::optional<int> take_number(std::string_view& text, int limit) {
    int value = 0;
    // With "1000" only "100" is read; the left-over "0" then fails the caller's check for a comma
    // or the end.
    auto [end, error] = std::from_chars(text.data(), text.data() + std::min<size_t>(text.size(), 3), value);
    // from_chars accepts a minus sign, hence the test for negative values.
    if (error != std::errc{} || end == text.data() || value < 0 || value >= limit) return std::nullopt;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return value;
}

}  // namespace

std::optional<PointerEvent> pointer_for_web_event(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::optional<PointerEvent::Kind> kind;
    for (const auto& [letter, k] : kKinds)
        if (letter == text[0]) kind = k;
    text.remove_prefix(1);
    // Valid positions are 0 to 639 across and 0 to 199 down.
    std::optional<int> x = take_number(text, 640);
    if (!kind || !x || text.empty() || text[0] != ',') return std::nullopt;
    text.remove_prefix(1);
    std::optional<int> y = take_number(text, 200);
    if (!y || !text.empty()) return std::nullopt;
    return PointerEvent{*kind, *x, *y};
}

}  // namespace vm
