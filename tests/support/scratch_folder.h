#pragma once
// A fresh folder under the temporary folder, removed with everything in it
// when the test is done.
#include <filesystem>
#include <string>

namespace vm::test {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    void write(const std::string& name, const std::string& contents) const;
    std::string read(const std::string& name) const;

private:
    std::filesystem::path path_;
};

}  // namespace vm::test
