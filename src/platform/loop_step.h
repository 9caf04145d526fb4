#pragma once
// The length of one empty loop step of a counted pause, the same in every
// front end, so that a pause lasts as long in the window as in virtual time.
#include <cstdint>

namespace vm {

constexpr uint64_t kLoopStepMicroseconds = 500;

}  // namespace vm
