/*
 * Hashes and checks secrets in libsodium's string format, where the cost and a random salt stand
 * inside the hash, so a check needs only the stored text. Each entry point first runs
 * require_sodium.
 */
#include <sodium.h>

#include <stdexcept>

#include "services/settings/password_hash.h"

namespace vm {
namespace {

static_assert(kWrittenPasses == crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE);
static_assert(kWrittenMemoryKib * 1024 == crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE);
static_assert(kLeastMemoryKib * 1024 == crypto_pwhash_argon2id_MEMLIMIT_MIN);

void require_sodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium cannot be initialised");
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

bool libsodium_reads(const std::string& hash) {
    require_sodium();
    // The result is 0 when the cost equals the written one, 1 when it differs and -1 when the text
    // cannot be decoded, so a readable hash of another cost still counts.
    return crypto_pwhash_str_needs_rehash(hash.c_str(), kWrittenPasses, kWrittenMemoryKib * 1024) != -1;
}

}  // namespace vm
