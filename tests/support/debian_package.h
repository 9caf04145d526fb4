#pragma once
// The Debian package as a school's administrator gets it: built from its
// source package by `make package` (dpkg-buildpackage) into this build
// tree's debian-package folder, looked into with dpkg-deb and unpacked into
// a scratch root as dpkg would install it.
#include <array>
#include <filesystem>
#include <string>

namespace vm::test {

struct UnpackedPackage {
    std::filesystem::path deb;
    std::filesystem::path root;  // the unpacked files: root / "usr/bin/velmorante", ...
};

// Where `make package BUILD=...` put this build tree's packages (the .debs)
// and its build (the source package, the copy of the source it was built
// in). The ctest fixture debian_package.reproducible builds them; a test run
// without it builds them when they are missing.
std::filesystem::path built_packages();
std::filesystem::path package_build();

// The program's package and its debug symbols' package, built when missing.
std::filesystem::path built_deb();
std::filesystem::path built_dbgsym_deb();

// The package of this build tree unpacked into `work`/root.
UnpackedPackage unpack_build_package(const std::filesystem::path& work);

// The one PACKAGE_*.deb in a folder; an exception when there is none or several.
std::filesystem::path the_deb_in(const std::filesystem::path& folder, const std::string& package = "velmorante");

// A control field of the package ("Version", "Depends"); empty when it has none.
std::string package_field(const std::filesystem::path& deb, const std::string& field);

// The sizes of the icon's PNGs, and where the package puts each (0: the SVG).
constexpr std::array<int, 7> kIconSizes = {16, 24, 32, 48, 64, 128, 256};
std::filesystem::path installed_icon(const std::filesystem::path& root, int size);

// Whether `program` can be found on the PATH.
bool installed(const std::string& program);

}  // namespace vm::test
