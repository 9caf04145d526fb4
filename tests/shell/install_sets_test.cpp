// What `make run` and `make test` install (scripts/install-deps): make run
// only what building and running the program needs, which is what the
// Debian source package builds with (its Build-Depends, the package's build
// proving them enough), and no test, web or benchmark tool; make test
// everything besides. And make run configures a new tree without the tests
// and the benchmarks, which need those tools, and starts the program of the
// tree it names, whether BUILD is an absolute or a relative path.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/pdf_printout.h"
#include "support/runner.h"
#include "support/scratch_folder.h"

namespace vm::test {
namespace {

const std::filesystem::path kSource = VM_SOURCE_DIR;

std::set<std::string> words(const std::string& text) {
    std::set<std::string> found;
    std::istringstream in(text);
    for (std::string word; in >> word;) found.insert(word);
    return found;
}

std::set<std::string> install_set(const std::string& option) {
    return words(command_output("sh " + shell_quote((kSource / "scripts/install-deps").string()) + " " + option + " --list"));
}

// The package names of a field of debian/control (Build-Depends, Depends),
// substitution variables such as ${shlibs:Depends} left out.
std::set<std::string> control_field(const std::string& name) {
    std::string control = read_file(kSource / "debian/control");
    std::smatch field;
    if (!std::regex_search(control, field, std::regex("\n" + name + ":((?:[^\n]|\n )*)")))
        throw std::runtime_error("debian/control has no " + name);
    std::set<std::string> names;
    std::string list = field.str(1);
    std::regex package("(?:^|,)\\s*([a-z0-9][a-z0-9+.-]+)\\s*(\\([^)]*\\))?\\s*(?=,|$)");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), package); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

std::string missing_from(const std::set<std::string>& part, const std::set<std::string>& whole) {
    std::string missing;
    for (const std::string& p : part)
        if (!whole.count(p)) missing += " " + p;
    return missing;
}

TEST(InstallSets, MakeRunInstallsWhatThePackageBuildsWithAndNoTestTool) {
    std::set<std::string> run = install_set("--run"), package = install_set("--package"), all = install_set("");
    std::set<std::string> build = control_field("Build-Depends");
    ASSERT_TRUE(build.count("debhelper-compat")) << "no Build-Depends read";
    build.erase("debhelper-compat");
    // What Debian takes for granted in a build (build-essential and the
    // essential packages) is named in the run set, not in Build-Depends; so
    // are the package's own run-time needs that no library link tells (the
    // fonts the PDFs embed), which are its Depends.
    std::set<std::string> run_less_granted = run;
    for (const char* granted : {"g++", "make", "gzip"}) EXPECT_EQ(run_less_granted.erase(granted), 1u) << granted;
    for (const std::string& needed : control_field("Depends")) {
        EXPECT_TRUE(run.count(needed) && !build.count(needed)) << needed;
        run_less_granted.erase(needed);
    }
    EXPECT_EQ(run_less_granted, build);

    EXPECT_EQ(missing_from(run, package), "");
    for (const char* tool : {"build-essential", "debhelper", "dpkg-dev"}) EXPECT_TRUE(package.count(tool) && !run.count(tool)) << tool;
    EXPECT_EQ(missing_from(package, all), "");
    for (const char* tool : {"clang", "libgtest-dev", "libbenchmark-dev", "xvfb", "lintian", "appstream", "cups-daemon",
                             "emscripten", "nodejs", "npm", "chromium"})
        EXPECT_TRUE(all.count(tool) && !run.count(tool) && !package.count(tool)) << tool;
}

TEST(InstallSets, MakeRunConfiguresANewTreeWithoutTestsAndRunsNoNpm) {
    ScratchFolder work;
    std::string make = "env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -n -C " + shell_quote(kSource.string()) + " ";
    std::string run = command_output(make + "run BUILD=" + shell_quote((work / "fresh").string()));
    EXPECT_NE(run.find("scripts/install-deps --run\n"), std::string::npos) << run;
    EXPECT_NE(run.find("-DBUILD_TESTING=OFF -DVM_BENCHMARKS=OFF"), std::string::npos) << run;
    EXPECT_EQ(run.find("npm"), std::string::npos) << run;
    std::string test = command_output(make + "test BUILD=" + shell_quote((work / "fresh").string()));
    EXPECT_TRUE(std::regex_search(test, std::regex("scripts/install-deps *\n"))) << "not the whole set:\n" << test;
    EXPECT_NE(test.find("-DBUILD_TESTING=ON -DVM_BENCHMARKS=ON"), std::string::npos) << test;
}

// The program `make run BUILD=...` starts in its class folder, klas/ in the
// source folder, as the path it names resolved from there.
std::filesystem::path program_make_run_starts(const std::string& build) {
    std::string make = "env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -n -C " + shell_quote(kSource.string()) + " ";
    std::istringstream lines(command_output(make + "run BUILD=" + shell_quote(build)));
    const std::string start = "cd klas && ";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(start, 0) != 0) continue;
        std::string program = line.substr(start.size());
        if (program.size() >= 2 && program.front() == '"' && program.back() == '"') program = program.substr(1, program.size() - 2);
        return std::filesystem::weakly_canonical(kSource / "klas" / program);
    }
    ADD_FAILURE() << "make -n run BUILD=" << build << " runs no program in klas/";
    return {};
}

TEST(InstallSets, MakeRunStartsTheProgramOfTheTreeBuildNamesAbsoluteOrRelative) {
    const std::filesystem::path program = std::filesystem::canonical(VM_PROGRAM);
    const std::filesystem::path tree = program.parent_path();
    for (const std::string& build : {tree.string(), std::filesystem::relative(tree, kSource).string()})
        EXPECT_EQ(program_make_run_starts(build), program) << "BUILD=" << build;
}

}  // namespace
}  // namespace vm::test
