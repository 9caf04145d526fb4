/*
 * Decides whether a stored text is an argon2id hash that may be checked at all. The cost is parsed
 * from front to back by helpers that each cut what they read off a view; then its limits are
 * tested, and libsodium's own reading comes last. Nothing is hashed here.
 */
#include "services/settings/password_hash.h"

namespace vm {
namespace {

// The base64 lengths of the 16-byte salt and the 32-byte hash, unpadded.
constexpr size_t kSaltCharacters = 22;
// 32 bytes are 256 bits, at 6 bits a character 42.7, so 43; the salt's 128 bits need 22 in the
// same way.
constexpr size_t kHashCharacters = 43;

// Reads `expected` from the front of `text`.
bool take(std::string_view& text, std::string_view expected) {
    if (text.substr(0, expected.size()) != expected) return false;
    text.remove_prefix(expected.size());
    return true;
}

// A decimal number of at most ten digits without a leading zero.
std::optional<uint64_t> take_number(std::string_view& text) {
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // Ten digits make at most 9999999999, so the sum below cannot overflow 64 bits. "0" passes,
    // "065536" does not.
    if (digits == 0 || digits > 10 || (digits > 1 && text[0] == '0')) return std::nullopt;
    uint64_t value = 0;
    for (size_t i = 0; i < digits; ++i) value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    text.remove_prefix(digits);
    return value;
}

bool is_base64(std::string_view text) {
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/'))
            return false;
    return true;
}

}  // namespace

std::optional<HashCost> argon2id_cost(std::string_view text) {
    std::optional<uint64_t> m, t, p;
    if (!take(text, "$argon2id$v=19$m=") || !(m = take_number(text)) || !take(text, ",t=") ||
        !(t = take_number(text)) || !take(text, ",p=") || !(p = take_number(text)) || !take(text, "$"))
        return std::nullopt;
    // Exactly 22 + 1 + 43 = 66 characters must be left. The size is tested first, which keeps the
    // index after it in range.
    if (text.size() != kSaltCharacters + 1 + kHashCharacters || text[kSaltCharacters] != '$' ||
        !is_base64(text.substr(0, kSaltCharacters)) || !is_base64(text.substr(kSaltCharacters + 1)))
        return std::nullopt;
    return HashCost{*m, *t, *p};
}

bool is_password_hash(const std::string& hash) {
    std::optional<HashCost> cost = argon2id_cost(hash);
    if (!cost || cost->lanes != 1 || cost->passes < 1 || cost->passes > kMostPasses ||
        cost->memory_kib < kLeastMemoryKib || cost->memory_kib > kMostMemoryKib)
        return false;
    return libsodium_reads(hash);
}

}  // namespace vm
