// The packages as `make package` makes them with dpkg-buildpackage from the
// Debian source package (debian_package.reproducible builds them): lintian's
// verdict on the source and both binary packages, the hardening and
// stripping of the program, its debug symbols in a package of their own, the
// dependencies the build worked out, and a build that made nothing but what
// the package holds. Built by g++ like a school's administrator's, they are
// checked from the unsanitized test suite only.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/debian_package.h"
#include "support/pdf_printout.h"
#include "support/runner.h"
#include "support/scratch_folder.h"

#if defined(__SANITIZE_ADDRESS__)
#define VM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VM_SANITIZED 1
#endif
#endif

namespace vm::test {
namespace {

class MadePackage : public testing::Test {
protected:
    void SetUp() override {
#ifdef VM_SANITIZED
        GTEST_SKIP() << "the package is checked by the unsanitized test suite";
#endif
        deb = built_deb();
        command_output("dpkg -x " + shell_quote(deb.string()) + " " + shell_quote((work / "root").string()));
        program = work / "root/usr/bin/velmorante";
    }
    ScratchFolder work;
    std::filesystem::path deb;
    std::filesystem::path program;
};

// Not one tag, not even an informational or a pedantic one, on the source
// package or either binary package.
TEST_F(MadePackage, LintianFindsNoTagAtAllEvenPedantic) {
    if (!installed("lintian")) GTEST_SKIP() << "lintian is not installed";
    std::string files = shell_quote(deb.string()) + " " + shell_quote(built_dbgsym_deb().string()) + " " +
                        shell_quote((package_build() / "velmorante_1.0.dsc").string());
    std::istringstream report(command_output("lintian --display-info --pedantic --fail-on none " + files + " 2>&1"));
    std::vector<std::string> tags;
    for (std::string line; std::getline(report, line);)
        if (line.size() > 2 && line[1] == ':' && line[2] == ' ') tags.push_back(line);
    EXPECT_EQ(tags, std::vector<std::string>{});
}

TEST_F(MadePackage, ItsProgramIsHardenedAndStripped) {
    std::string quoted = shell_quote(program.string());
    std::string kind = command_output("file -b " + quoted);
    EXPECT_NE(kind.find("pie executable"), std::string::npos) << kind;
    EXPECT_NE(kind.find(", stripped"), std::string::npos) << kind;
    std::string sections = command_output("readelf -SW " + quoted);
    EXPECT_EQ(sections.find(" .comment "), std::string::npos) << "the compiler's notes are left in";
    EXPECT_NE(command_output("readelf -lW " + quoted).find("GNU_RELRO"), std::string::npos) << "no RELRO";
    std::string dynamic = command_output("readelf -dW " + quoted);
    EXPECT_NE(dynamic.find("BIND_NOW"), std::string::npos) << "symbols are bound lazily:\n" << dynamic;
    std::string symbols = command_output("readelf --dyn-syms -W " + quoted);
    EXPECT_NE(symbols.find("__stack_chk_fail"), std::string::npos) << "no stack protector";
    std::string without_stack_check = std::regex_replace(symbols, std::regex("__stack_chk_fail"), "");
    EXPECT_TRUE(std::regex_search(without_stack_check, std::regex(R"(__[a-z]+_chk\b)")))
        << "no call of the C library is fortified";
}

TEST_F(MadePackage, DependsOnWhatItIsLinkedAgainstAndRecommendsThePrintQueue) {
    std::string depends = package_field(deb, "Depends");
    for (const char* library : {"libc6 (>= ", "libstdc++6 (>= ", "libsdl2-2.0-0 (>= ", "libpng16-16 (>= ",
                                "libsodium23 (>= ", "libhpdf-2.3.0 (>= ", "libxlsxwriter4 (>= ", "libgif7 (>= ",
                                "fonts-dejavu-core"})
        EXPECT_NE(depends.find(library), std::string::npos) << library << " missing from Depends: " << depends;
    EXPECT_EQ(package_field(deb, "Recommends"), "cups-client, xdg-utils");
}

// The program's debug symbols, stripped from it, are in velmorante-dbgsym
// under its build id, where debuggers look for them.
TEST_F(MadePackage, ItsDebugSymbolsAreInTheDbgsymPackageUnderTheProgramsBuildId) {
    std::filesystem::path dbgsym = built_dbgsym_deb();
    EXPECT_EQ(package_field(dbgsym, "Package"), "velmorante-dbgsym");
    EXPECT_EQ(package_field(dbgsym, "Depends"), "velmorante (= " + package_field(deb, "Version") + ")");
    std::smatch id;
    std::string notes = command_output("readelf -n " + shell_quote(program.string()));
    ASSERT_TRUE(std::regex_search(notes, id, std::regex("Build ID: ([0-9a-f]{2})([0-9a-f]+)"))) << notes;
    std::filesystem::path symbols = work / "dbgsym" / "usr/lib/debug/.build-id" / id.str(1) / (id.str(2) + ".debug");
    command_output("dpkg -x " + shell_quote(dbgsym.string()) + " " + shell_quote((work / "dbgsym").string()));
    ASSERT_TRUE(std::filesystem::is_regular_file(symbols)) << symbols;
    std::string sections = command_output("readelf -SW " + shell_quote(symbols.string()));
    EXPECT_NE(sections.find(".debug_info"), std::string::npos) << sections;
    EXPECT_EQ(command_output("readelf -SW " + shell_quote(program.string())).find(".debug_info"), std::string::npos);
}

TEST_F(MadePackage, ItsTreeBuildsNoTestsAndNoBenchmarks) {
    // dh's build folder, obj-<the host's GNU type>.
    std::filesystem::path tree;
    for (const auto& entry :
         std::filesystem::directory_iterator(package_build() / ("velmorante-" + package_field(deb, "Version"))))
        if (entry.path().filename().string().rfind("obj-", 0) == 0) tree = entry.path();
    ASSERT_FALSE(tree.empty()) << "no build folder obj-* in the package's build";
    EXPECT_TRUE(std::filesystem::is_regular_file(tree / "velmorante")) << tree;
    for (const char* folder : {"tests", "bench"})
        EXPECT_FALSE(std::filesystem::exists(tree / folder)) << folder << " is built for the package";
}

}  // namespace
}  // namespace vm::test
