#pragma once
// Advice on a new teacher code or access name: pupils can read the settings
// file, so they can try codes against its hash on a PC of their own; a short
// code or a common word falls first.
#include <string>
#include <vector>

#include "services/settings/settings.h"

namespace vm {

// The codes this advises against at least.
inline constexpr size_t kAdvisedCodeLength = 8;

// The warnings on `value` (as SecretKind::accepted gave it), in the user's
// language; none for a code of kAdvisedCodeLength letters or more that is
// no common word.
std::vector<std::string> code_warnings(const SecretKind& kind, const std::string& value);

// Whether `value` is a word that guessing tries first: a common word or
// password, a word of the courseware or of school, a keyboard row or a
// letter repeated, also with a few letters added before or after.
bool is_common_word(const std::string& value);

}  // namespace vm
