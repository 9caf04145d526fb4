#pragma once
// Files of the current directory, 8.3 names matched without regard to case.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace vm {

class FileService {
public:
    explicit FileService(std::filesystem::path directory = ".") : directory_(std::move(directory)) {}

    // The existing file whose name equals `name` in any case.
    std::optional<std::filesystem::path> find(std::string_view name) const;
    // The whole file; a missing one raises "File not found" (code 53).
    std::vector<uint8_t> read_all(std::string_view name) const;

    const std::filesystem::path& directory() const { return directory_; }

private:
    std::filesystem::path directory_;
};

}  // namespace vm
