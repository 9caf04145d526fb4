#include <sodium.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "services/settings/password_hash.h"

namespace vm {
namespace {

static_assert(kLeastWrittenPasses == crypto_pwhash_argon2id_OPSLIMIT_MODERATE);
static_assert(kWrittenMemoryKib * 1024 == crypto_pwhash_argon2id_MEMLIMIT_MODERATE);
static_assert(kLeastMemoryKib * 1024 == crypto_pwhash_argon2id_MEMLIMIT_MIN);

void require_sodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium cannot be initialised");
}

// The processor time of this thread: the hash's own work, however busy the
// machine is, which the wall clock would add to.
double processor_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

MadeHash hash_with_cost(std::string_view text, uint64_t passes, uint64_t memory_kib) {
    require_sodium();
    char hash[crypto_pwhash_STRBYTES];
    double start = processor_seconds();
    if (crypto_pwhash_str_alg(hash, text.data(), text.size(), passes, memory_kib * 1024,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("not enough memory to hash the value");
    return {hash, processor_seconds() - start};
}

}  // namespace

// The time grows with the passes nearly in proportion; a tenth more than the
// estimate keeps the next try above the least time.
MadeHash hash_password(std::string_view text) {
    uint64_t passes = kLeastWrittenPasses;
    MadeHash made = hash_with_cost(text, passes, kWrittenMemoryKib);
    while (made.seconds < kLeastHashSeconds && passes < kMostPasses) {
        double estimate = static_cast<double>(passes) * kLeastHashSeconds * 1.1 / std::max(made.seconds, 1e-3);
        passes = std::clamp(static_cast<uint64_t>(std::ceil(estimate)), passes + 1, kMostPasses);
        made = hash_with_cost(text, passes, kWrittenMemoryKib);
    }
    return made;
}

std::string hash_password_at(std::string_view text, const HashCost& cost) {
    return hash_with_cost(text, cost.passes, cost.memory_kib).text;
}

bool password_matches(const std::string& hash, std::string_view text) {
    require_sodium();
    return crypto_pwhash_str_verify(hash.c_str(), text.data(), text.size()) == 0;
}

bool libsodium_reads(const std::string& hash) {
    require_sodium();
    return crypto_pwhash_str_needs_rehash(hash.c_str(), kLeastWrittenPasses, kWrittenMemoryKib * 1024) != -1;
}

}  // namespace vm
