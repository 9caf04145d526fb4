#pragma once
// Why a file of the class folder could not be read, in Dutch, from the
// run-time error its reading raised.
#include <string>

namespace vm {

std::string unread_reason(int error_code);

// The reason for a name that is no regular file.
std::string not_a_file_reason();

}  // namespace vm
