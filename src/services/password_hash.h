#pragma once
// Salted, slow password hashes (libsodium's crypto_pwhash_str), so that the
// teacher's secrets are never stored in the clear.
#include <string>
#include <string_view>

namespace vm {

std::string hash_password(std::string_view text);
bool password_matches(const std::string& hash, std::string_view text);
// Whether `hash` is a password hash this program can check text against.
bool is_password_hash(const std::string& hash);

}  // namespace vm
