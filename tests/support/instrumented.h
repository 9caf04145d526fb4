#pragma once
// Whether the tests run in a build with the address sanitizer, whose
// processor time and address space say nothing of the program's own.

namespace vm::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kInstrumented = true;
#elif defined(__has_feature)
inline constexpr bool kInstrumented = __has_feature(address_sanitizer);
#else
inline constexpr bool kInstrumented = false;
#endif

}  // namespace vm::test
