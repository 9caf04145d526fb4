/*
 * Finds the Debian packages of this build tree, building them first when they are missing, and
 * looks into them with the dpkg tools. The built_ functions for the .debs go through
 * build_when_missing and then the_deb_in, so a caller needs no order of its own. The work is done
 * by shell commands, with paths quoted on the way in.
 */
#include "support/debian_package.h"

#include <cstdlib>
#include <stdexcept>

#include "support/pdf_printout.h"
#include "support/runner.h"

namespace vm::test {
namespace {

const std::filesystem::path kBuild = VM_BUILD_DIR;
const std::filesystem::path kSource = VM_SOURCE_DIR;

// Builds the packages once when they are not there: the tests that need
// them run side by side, and wait for the one that builds.
void build_when_missing() {
    // The look for a .deb is part of the command run under the lock: a test that waited finds the
    // packages made and skips its own build. MAKEFLAGS and its kin are removed so that a make
    // running the tests does not pass its options on.
    std::string make = "ls " + shell_quote(built_packages().string()) + "/velmorante_*.deb > /dev/null 2>&1 || " +
                       "env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C " + shell_quote(kSource.string()) +
                       " package BUILD=" + shell_quote(built_packages().string()) + " JOBS=4 > /dev/null";
    // The folder must exist before flock can create its lock file there; waiting for the lock ends
    // after 900 seconds.
    command_output("mkdir -p " + shell_quote((kBuild / "debian-package").string()) + " && flock -w 900 " +
                   shell_quote((kBuild / "debian-package/build.lock").string()) + " sh -c " + shell_quote(make));
}

}  // namespace

std::filesystem::path built_packages() { return kBuild / "debian-package/made"; }
std::filesystem::path package_build() { return kBuild / "debian-package/made-package"; }

std::filesystem::path built_deb() {
    build_when_missing();
    return the_deb_in(built_packages());
}

std::filesystem::path built_dbgsym_deb() {
    build_when_missing();
    return the_deb_in(built_packages(), "velmorante-dbgsym");
}

UnpackedPackage unpack_build_package(const std::filesystem::path& work) {
    UnpackedPackage package{built_deb(), work / "root"};
    command_output("dpkg -x " + shell_quote(package.deb.string()) + " " + shell_quote(package.root.string()));
    return package;
}

std::filesystem::path the_deb_in(const std::filesystem::path& folder, const std::string& package) {
    std::filesystem::path deb;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // The underscore ends the package's name, so "velmorante" does not match
        // velmorante-dbgsym_*.deb.
        if (entry.path().extension() != ".deb" || name.rfind(package + "_", 0) != 0) continue;
        // Folder entries come in no set order, so taking the first of several would be a matter of
        // chance.
        if (!deb.empty()) throw std::runtime_error("more than one " + package + " .deb in " + folder.string());
        deb = entry.path();
    }
    if (deb.empty()) throw std::runtime_error("no " + package + " .deb in " + folder.string());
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
    return theme / (std::to_string(size) + "x" + std::to_string(size)) / "apps/velmorante.png";
}

bool installed(const std::string& program) {
    // The shell's own command -v does the search, and its exit status of 0 means found.
    return std::system(("command -v " + shell_quote(program) + " > /dev/null 2>&1").c_str()) == 0;
}

}  // namespace vm::test
