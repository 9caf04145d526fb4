#pragma once
// The build's program where test accounts other than root can run it. A
// clone in a folder only root may pass through (mktemp's 0700) keeps them
// out of the build tree: then the program and the folders it finds beside it
// are copied into a folder anyone may pass, once per test process.
#include <filesystem>

namespace vm::test {

std::filesystem::path program_for_accounts();

}  // namespace vm::test
