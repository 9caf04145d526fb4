/*
 * Creates a uniquely named folder under the system's temporary folder, reads and writes files in
 * it, and deletes the whole tree with the object.
 */
#include "support/scratch_folder.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace vm::test {

ScratchFolder::ScratchFolder() {
    std::random_device rd;
    // Process id and random number together keep tests running at once apart.
    path_ = std::filesystem::temp_directory_path() /
            ("velmorante-scratch-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    // With the error_code overload a failed removal does not throw; an exception leaving a
    // destructor would terminate the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ScratchFolder::write(const std::string& name, const std::string& contents) const {
    std::ofstream(path_ / name, std::ios::binary) << contents;
}

std::string ScratchFolder::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    if (!in) throw std::runtime_error("no file " + (path_ / name).string());
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace vm::test
