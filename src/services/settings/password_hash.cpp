#include "services/settings/password_hash.h"

#include <sodium.h>

#include <stdexcept>

namespace vm {
namespace {

// What hash_password writes, and the most a stored hash may cost: twice
// that, one lane.
constexpr uint64_t kWrittenPasses = crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE;
constexpr uint64_t kWrittenMemoryKib = crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE / 1024;
constexpr uint64_t kMostPasses = 2 * kWrittenPasses;
constexpr uint64_t kMostMemoryKib = 2 * kWrittenMemoryKib;
static_assert(kMostPasses == 4 && kMostMemoryKib == 128 * 1024);

// The base64 lengths of the 16-byte salt and the 32-byte hash, unpadded.
constexpr size_t kSaltCharacters = 22;
constexpr size_t kHashCharacters = 43;

void require_sodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium cannot be initialised");
}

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

std::string hash_password(std::string_view text) {
    require_sodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, text.data(), text.size(), kWrittenPasses, kWrittenMemoryKib * 1024,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("not enough memory to hash the value");
    return hash;
}

bool password_matches(const std::string& hash, std::string_view text) {
    require_sodium();
    return crypto_pwhash_str_verify(hash.c_str(), text.data(), text.size()) == 0;
}

std::optional<HashCost> argon2id_cost(std::string_view text) {
    std::optional<uint64_t> m, t, p;
    if (!take(text, "$argon2id$v=19$m=") || !(m = take_number(text)) || !take(text, ",t=") ||
        !(t = take_number(text)) || !take(text, ",p=") || !(p = take_number(text)) || !take(text, "$"))
        return std::nullopt;
    if (text.size() != kSaltCharacters + 1 + kHashCharacters || text[kSaltCharacters] != '$' ||
        !is_base64(text.substr(0, kSaltCharacters)) || !is_base64(text.substr(kSaltCharacters + 1)))
        return std::nullopt;
    return HashCost{*m, *t, *p};
}

bool is_password_hash(const std::string& hash) {
    std::optional<HashCost> cost = argon2id_cost(hash);
    if (!cost || cost->lanes != 1 || cost->passes < 1 || cost->passes > kMostPasses ||
        cost->memory_kib < crypto_pwhash_argon2id_MEMLIMIT_MIN / 1024 || cost->memory_kib > kMostMemoryKib)
        return false;
    // libsodium's own reading of it, which decodes without hashing.
    require_sodium();
    return crypto_pwhash_str_needs_rehash(hash.c_str(), kWrittenPasses, kWrittenMemoryKib * 1024) != -1;
}

}  // namespace vm
