#pragma once
// Salted, slow password hashes (libsodium's argon2id), so that the teacher's
// secrets are never stored in the clear.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// The cost hash_password writes (libsodium's interactive limits), and the
// least memory argon2id takes.
inline constexpr uint64_t kWrittenPasses = 2;
inline constexpr uint64_t kWrittenMemoryKib = 64 * 1024;
inline constexpr uint64_t kLeastMemoryKib = 8;

// The hashing itself is libsodium's: linked into the program on the desktop
// (password_sodium.cpp), its JavaScript build in the web page.
std::string hash_password(std::string_view text);
// Checks `text` against a hash that is_password_hash accepted.
bool password_matches(const std::string& hash, std::string_view text);
// libsodium's own reading of a hash, which decodes it without hashing.
bool libsodium_reads(const std::string& hash);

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
