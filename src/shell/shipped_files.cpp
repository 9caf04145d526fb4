#include "shell/shipped_files.h"

namespace vm {
namespace {

std::filesystem::path program_folder(std::error_code& unknown) {
    return std::filesystem::read_symlink("/proc/self/exe", unknown).parent_path();
}

}  // namespace

std::vector<std::filesystem::path> shipped_file_folders() {
    std::error_code unknown;
    std::filesystem::path bin = program_folder(unknown);
    if (unknown) return {};
    return {(bin / VM_SHARE_FROM_BIN).lexically_normal(), (bin / VM_CLASS_FILES_FROM_BIN).lexically_normal()};
}

std::filesystem::path catalogue_folder() {
    std::error_code unknown;
    std::filesystem::path bin = program_folder(unknown);
    if (unknown) return VM_INSTALLED_CATALOGUES;
    // Only a build tree has the build's folder beside the program; share/locale
    // beside an installed bin is every program's, there whether ours is or not.
    std::filesystem::path built = (bin / VM_BUILT_CATALOGUES_FROM_BIN).lexically_normal();
    if (std::filesystem::is_directory(built, unknown)) return built;
    return (bin / VM_CATALOGUES_FROM_BIN).lexically_normal();
}

}  // namespace vm
