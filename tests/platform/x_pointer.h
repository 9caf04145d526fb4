#pragma once
// What the X server's pointer looks like where it stands now.
#include <string>

namespace vm::test {

// Whether the pointer on `display` (":N") shows no pixel at all: hidden.
// An exception when the server cannot be asked.
bool pointer_hidden(const std::string& display);

}  // namespace vm::test
