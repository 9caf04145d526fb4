#include "services/file_service.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "services/basic_error.h"

namespace vm {
namespace {

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

std::optional<std::filesystem::path> FileService::find(std::string_view name) const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(directory_, ec)) {
        if (same_name(entry.path().filename().string(), name)) return entry.path();
    }
    return std::nullopt;
}

std::vector<uint8_t> FileService::read_all(std::string_view name) const {
    auto path = find(name);
    if (!path) throw BasicError(kFileNotFound);
    std::ifstream in(*path, std::ios::binary);
    if (!in) throw BasicError(kDeviceIoError);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace vm
