#pragma once
// Salted, slow password hashes (libsodium's argon2id), so that the teacher's
// secrets are never stored in the clear.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

std::string hash_password(std::string_view text);
// Checks `text` against a hash that is_password_hash accepted.
bool password_matches(const std::string& hash, std::string_view text);

// The cost of an argon2id hash as its text states it.
struct HashCost {
    uint64_t memory_kib = 0;
    uint64_t passes = 0;
    uint64_t lanes = 0;
};

// The cost of "$argon2id$v=19$m=M,t=T,p=P$SALT$HASH", with the salt and
// hash in unpadded base64 as long as hash_password writes them; nullopt for
// any other text.
std::optional<HashCost> argon2id_cost(std::string_view hash);

// Whether `hash` is a hash of the kind hash_password writes, at a cost near
// its own: anything dearer (a planted hash that would make every check take
// hours) or of another kind is refused before libsodium ever checks with it.
bool is_password_hash(const std::string& hash);

}  // namespace vm
