#pragma once
// Whether the mouse leaves the screen as the keys would: the same start run
// twice through the headless runner, once ending in mouse tokens and once
// in keys, and the two final screens compared.
#include <string>

#include "support/runner.h"

namespace vm::test {

// Runs `start` + `mouse` and `start` + `keys`, each followed by a snapshot,
// and says where the two final screens differ in pixels, text or header
// (beeps included): "" when nowhere.
std::string screen_difference(const Runner& runner, const std::string& start, const std::string& mouse,
                              const std::string& keys);

}  // namespace vm::test
