#include "platform/web/web_key_map.h"

#include <utility>

namespace vm {
namespace {

// "NumpadDecimal" is the page's name for the keypad's decimal key with Num
// Lock on, whatever the layout types there ("," in a Dutch or German one):
// a point, which the courseware asks for, as the window gives it.
constexpr std::pair<std::string_view, uint8_t> kCharacters[] = {
    {"Enter", 13}, {"Backspace", 8}, {"Escape", 27}, {"Tab", 9}, {"NumpadDecimal", '.'},
};

// Extended keys and their PC scan codes.
constexpr std::pair<std::string_view, uint8_t> kExtended[] = {
    {"ArrowUp", 72}, {"ArrowDown", 80}, {"ArrowLeft", 75}, {"ArrowRight", 77}, {"Home", 71},
    {"End", 79},     {"PageUp", 73},    {"PageDown", 81},  {"Insert", 82},     {"Delete", 83},
    {"F1", 59},      {"F2", 60},        {"F3", 61},        {"F4", 62},         {"F5", 63},
    {"F6", 64},      {"F7", 65},        {"F8", 66},        {"F9", 67},         {"F10", 68},
    {"F11", 133},    {"F12", 134},
};

template <size_t N>
std::optional<uint8_t> find(const std::pair<std::string_view, uint8_t> (&table)[N], std::string_view key) {
    for (const auto& [name, code] : table)
        if (name == key) return code;
    return std::nullopt;
}

// The length of the UTF-8 sequence that `lead` starts.
size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    return 4;
}

}  // namespace

std::optional<KeyPress> key_for_web_key(std::string_view key) {
    if (auto c = find(kCharacters, key)) return KeyPress{*c, 0};
    if (auto scan = find(kExtended, key)) return KeyPress{0, *scan};
    return std::nullopt;
}

bool is_typed_text(std::string_view key, bool control_or_meta) {
    return !control_or_meta && !key.empty() && sequence_length(static_cast<unsigned char>(key[0])) == key.size();
}

}  // namespace vm
