#pragma once
// Salted, slow password hashes (libsodium's argon2id), so that the teacher's
// secrets are never stored in the clear.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// The cost hash_password writes: libsodium's moderate memory, and as many
// passes from its moderate number up as make one hash take at least
// kLeastHashSeconds of this machine's processor time, so that a pupil who
// copies the settings file guesses a code slowly. The least memory argon2id
// takes.
inline constexpr uint64_t kWrittenMemoryKib = 256 * 1024;
inline constexpr uint64_t kLeastWrittenPasses = 3;
inline constexpr double kLeastHashSeconds = 0.5;
inline constexpr uint64_t kLeastMemoryKib = 8;
// The dearest hash accepted: a check of it takes a few seconds at most, also
// in the web page's libsodium, so that a planted hash cannot make one take hours.
inline constexpr uint64_t kMostPasses = 32;
inline constexpr uint64_t kMostMemoryKib = kWrittenMemoryKib;

struct MadeHash {
    std::string text;
    double seconds = 0;  // the processor time one hash (and so one check) of it took here
};

// The hashing itself is libsodium's: linked into the program on the desktop
// (password_sodium.cpp), its JavaScript build in the web page, which never
// sets a code and hashes at the least cost.
MadeHash hash_password(std::string_view text);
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

// The cost earlier versions wrote (libsodium's interactive limits), whose
// hashes the entry screens still take.
inline constexpr HashCost kInteractiveCost{64 * 1024, 2, 1};
// A hash at a given cost, one lane (desktop only).
std::string hash_password_at(std::string_view text, const HashCost& cost);

// The cost of "$argon2id$v=19$m=M,t=T,p=P$SALT$HASH", with the salt and
// hash in unpadded base64 as long as hash_password writes them; nullopt for
// any other text.
std::optional<HashCost> argon2id_cost(std::string_view hash);

// Whether `hash` is a hash of the kind hash_password writes (or wrote at a
// lower cost before), at most kMostPasses and kMostMemoryKib: anything dearer (a planted hash that would make every check take
// hours) or of another kind is refused before libsodium ever checks with it.
bool is_password_hash(const std::string& hash);

}  // namespace vm
