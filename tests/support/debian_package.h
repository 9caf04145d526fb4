#pragma once
// The Debian package as a school's administrator gets it: made by cpack,
// looked into with dpkg-deb and unpacked into a scratch root as dpkg would
// install it.
#include <array>
#include <filesystem>
#include <string>

namespace vm::test {

struct UnpackedPackage {
    std::filesystem::path deb;
    std::filesystem::path root;  // the unpacked files: root / "usr/bin/velmorante", ...
};

// The package of this build tree, made into `work`/package and unpacked
// into `work`/root.
UnpackedPackage unpack_build_package(const std::filesystem::path& work);

// The one .deb in a folder; an exception when there is none or several.
std::filesystem::path the_deb_in(const std::filesystem::path& folder);

// A control field of the package ("Version", "Depends"); empty when it has none.
std::string package_field(const std::filesystem::path& deb, const std::string& field);

// The sizes of the icon's PNGs, and where the package puts each (0: the SVG).
constexpr std::array<int, 7> kIconSizes = {16, 24, 32, 48, 64, 128, 256};
std::filesystem::path installed_icon(const std::filesystem::path& root, int size);

// Whether `program` can be found on the PATH.
bool installed(const std::string& program);

}  // namespace vm::test
