#pragma once
// An account as a message names it: by its name and number, or by its number
// alone where the system knows no name for it (an account of a file server,
// a bare id).
#include <sys/types.h>

#include <optional>
#include <string>

namespace vm {

// The account's name in the user database; empty when it has none.
std::string account_name(uid_t uid);
// "user jansen (1001)" in the user's language.
std::string account_text(uid_t uid);
// The account a process of this PC runs as; none when it is gone or hidden.
std::optional<uid_t> process_account(long pid);

}  // namespace vm
