#include "shell/shipped_files.h"

namespace vm {

std::vector<std::filesystem::path> shipped_file_folders() {
    std::error_code unknown;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", unknown);
    if (unknown) return {};
    std::filesystem::path bin = program.parent_path();
    return {(bin / VM_SHARE_FROM_BIN).lexically_normal(), (bin / VM_CLASS_FILES_FROM_BIN).lexically_normal()};
}

}  // namespace vm
