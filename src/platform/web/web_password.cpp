// The teacher's secrets in the web page: checked, and hashed, by the page's
// libsodium (its JavaScript build, loaded at the first check), with the
// same argon2id as the desktop program.
#include <emscripten.h>

#include <stdexcept>

#include "services/settings/password_hash.h"

namespace vm {
namespace {

EM_ASYNC_JS(int, page_password_matches, (const char* hash, const char* text, int length), {
    const sodium = await Module.page.sodium();
    return sodium.crypto_pwhash_str_verify(UTF8ToString(hash), HEAPU8.slice(text, text + length)) ? 1 : 0;
});
// The JavaScript build's needs_rehash is true both for a hash of another
// cost and for one it cannot read; asked at the hash's own cost, true means
// it cannot read it.
EM_ASYNC_JS(int, page_libsodium_reads, (const char* hash, double passes, double memory), {
    const sodium = await Module.page.sodium();
    try {
        return sodium.crypto_pwhash_str_needs_rehash(UTF8ToString(hash), passes, memory) ? 0 : 1;
    } catch (e) {
        return 0;
    }
});
EM_ASYNC_JS(char*, page_hash_password, (const char* text, int length, double passes, double memory), {
    const sodium = await Module.page.sodium();
    const hash = sodium.crypto_pwhash_str(HEAPU8.slice(text, text + length), passes, memory);
    const size = lengthBytesUTF8(hash) + 1;
    const out = _malloc(size);
    stringToUTF8(hash, out, size);
    return out;
});

constexpr double kWrittenMemory = kWrittenMemoryKib * 1024.0;

}  // namespace

MadeHash hash_password(std::string_view text) {
    std::string value(text);
    char* hash =
        page_hash_password(value.c_str(), static_cast<int>(value.size()), kLeastWrittenPasses, kWrittenMemory);
    MadeHash made{hash, 0};
    free(hash);
    return made;
}

bool password_matches(const std::string& hash, std::string_view text) {
    std::string value(text);
    return page_password_matches(hash.c_str(), value.c_str(), static_cast<int>(value.size())) == 1;
}

bool libsodium_reads(const std::string& hash) {
    std::optional<HashCost> cost = argon2id_cost(hash);
    if (!cost) return false;
    return page_libsodium_reads(hash.c_str(), static_cast<double>(cost->passes),
                                static_cast<double>(cost->memory_kib) * 1024.0) == 1;
}

}  // namespace vm
