// The package as `make package` makes it, in a package tree kept inside this
// build tree (so that a later run only brings it up to date): lintian's
// verdict, the hardening and stripping of its program, the dependencies the
// build worked out, and a tree that built nothing but what the package holds.
// Built by g++ like a school's administrator's, it is checked from the
// unsanitized test suite only: the sanitized one would build the same again.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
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

const std::filesystem::path kBuild = VM_BUILD_DIR;
const std::filesystem::path kSource = VM_SOURCE_DIR;
// `make package BUILD=made` builds in made-package and puts the .deb in made.
const std::filesystem::path kMade = kBuild / "made";
const std::filesystem::path kPackageTree = kBuild / "made-package";

class MadePackage : public testing::Test {
protected:
    void SetUp() override {
#ifdef VM_SANITIZED
        GTEST_SKIP() << "the package is checked by the unsanitized test suite";
#endif
        // One test at a time brings the tree up to date and takes its own
        // copy of the package. Half the processors build it, as the other
        // tests go on meanwhile; the calling make's job server is not this make's.
        unsigned jobs = std::max(1u, std::thread::hardware_concurrency() / 2);
        std::string make = "rm -rf " + shell_quote(kMade.string()) +
                           " && env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C " + shell_quote(kSource.string()) +
                           " package BUILD=" + shell_quote(kMade.string()) + " JOBS=" + std::to_string(jobs) +
                           " && cp " + shell_quote(kMade.string()) + "/*.deb " + shell_quote(work.path().string());
        command_output("flock " + shell_quote((kBuild / "made-package.lock").string()) + " sh -c " + shell_quote(make));
        deb = the_deb_in(work.path());
        command_output("dpkg -x " + shell_quote(deb.string()) + " " + shell_quote((work / "root").string()));
        program = work / "root/usr/bin/velmorante";
    }
    ScratchFolder work;
    std::filesystem::path deb;
    std::filesystem::path program;
};

TEST_F(MadePackage, LintianFindsNoErrorAndNoWarning) {
    if (!installed("lintian")) GTEST_SKIP() << "lintian is not installed";
    std::istringstream report(command_output("lintian --display-info --pedantic --fail-on none " +
                                             shell_quote(deb.string())));
    std::vector<std::string> faults;
    for (std::string line; std::getline(report, line);) {
        if (line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0) faults.push_back(line);
        else if (line.size() > 2 && line[1] == ':' && line[2] == ' ') std::cout << "lintian " << line << "\n";
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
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
    EXPECT_EQ(package_field(deb, "Recommends"), "cups-client");
}

TEST_F(MadePackage, ItsTreeBuildsNoTestsAndNoBenchmarks) {
    EXPECT_TRUE(std::filesystem::is_regular_file(kPackageTree / "velmorante"));
    for (const char* folder : {"tests", "bench"})
        EXPECT_FALSE(std::filesystem::exists(kPackageTree / folder)) << folder << " is built for the package";
}

}  // namespace
}  // namespace vm::test
