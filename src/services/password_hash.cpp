/*
 * Wraps libsodium's password hashing; each public function first makes sure that the library is
 * initialised.
 */
#include "services/password_hash.h"

#include <sodium.h>

#include <stdexcept>

namespace vm {
namespace {

void require_sodium() {
    // The static runs sodium_init once, even with several threads, and remembers a failure for
    // later calls.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium cannot be initialised");
}

}  // namespace

std::string hash_password(std::string_view text) {
    require_sodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, text.data(), text.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("not enough memory to hash the value");
    return hash;
}

bool password_matches(const std::string& hash, std::string_view text) {
    require_sodium();
    // The salt and cost settings are read from the hash string itself.
    return crypto_pwhash_str_verify(hash.c_str(), text.data(), text.size()) == 0;
}

bool is_password_hash(const std::string& hash) {
    require_sodium();
    // A result of 1 means valid but with other cost settings, which is accepted; -1 means
    // malformed.
    return hash.size() < crypto_pwhash_STRBYTES &&
           crypto_pwhash_str_needs_rehash(hash.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
}

}  // namespace vm
