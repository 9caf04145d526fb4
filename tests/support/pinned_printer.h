#pragma once
// The printer the test harnesses name in the settings file of every run they
// start, so that no test relies on the default printer without saying so:
// the spool folder "printer" of the program's current folder, where the
// tests read the printouts.
#include <string>

namespace vm::test {

inline constexpr const char* kSpoolFolder = "printer";
// The settings file's line that names it.
inline const std::string kPinnedPrinter = std::string("printer = spool:") + kSpoolFolder + "\n";

}  // namespace vm::test
