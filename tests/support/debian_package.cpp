/*
 * Drives cpack, dpkg and dpkg-deb through shell commands to build the package, unpack it and read
 * its control fields. Building comes first because the path of the .deb is found by searching the
 * folder cpack wrote to, and unpacking needs that path.
 */
#include "support/debian_package.h"

#include <cstdlib>
#include <stdexcept>

#include "support/pdf_printout.h"
#include "support/runner.h"

namespace vm::test {

UnpackedPackage unpack_build_package(const std::filesystem::path& work) {
    const std::filesystem::path build = VM_BUILD_DIR;
    // cpack first brings the build tree up to date; the package tests run
    // side by side, and two builds in one tree at once trip over each other.
    command_output("flock -w 600 " + shell_quote((build / "package-test.lock").string()) + " cpack --config " + shell_quote((build / "CPackConfig.cmake").string()) + " -B " +
                   shell_quote((work / "package").string()));
    UnpackedPackage package{the_deb_in(work / "package"), work / "root"};
    // -x only extracts the files: no maintainer script runs and the system's package database
    // stays as it is.
    command_output("dpkg -x " + shell_quote(package.deb.string()) + " " + shell_quote(package.root.string()));
    return package;
}

std::filesystem::path the_deb_in(const std::filesystem::path& folder) {
    std::filesystem::path deb;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".deb") continue;
        // Directory order is unspecified, so picking one of several could test a different package
        // from run to run.
        if (!deb.empty()) throw std::runtime_error("more than one .deb in " + folder.string());
        deb = entry.path();
    }
    if (deb.empty()) throw std::runtime_error("no .deb in " + folder.string());
    return deb;
}

std::string package_field(const std::filesystem::path& deb, const std::string& field) {
    std::string value = command_output("dpkg-deb -f " + shell_quote(deb.string()) + " " + shell_quote(field));
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

std::filesystem::path installed_icon(const std::filesystem::path& root, int size) {
    std::filesystem::path theme = root / "usr/share/icons/hicolor";
    if (size == 0) return theme / "scalable/apps/velmorante.svg";
    // Size 48 gives `48x48/apps/velmorante.png` under the theme folder.
    return theme / (std::to_string(size) + "x" + std::to_string(size)) / "apps/velmorante.png";
}

bool installed(const std::string& program) {
    // The shell's own lookup answers through its exit status, with its output discarded.
    return std::system(("command -v " + shell_quote(program) + " > /dev/null 2>&1").c_str()) == 0;
}

}  // namespace vm::test
