// The Debian package that cpack builds, unpacked into a scratch root: its
// files where they belong, and the installed program making a class folder
// and showing the installed caliper picture in lesson 1.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "support/pdf_printout.h"
#include "support/runner.h"
#include "support/scratch_folder.h"

namespace vm::test {
namespace {

const std::filesystem::path kBuild = VM_BUILD_DIR;

// The package unpacked under root.
std::filesystem::path unpacked_package(const ScratchFolder& work) {
    command_output("cpack --config " + shell_quote((kBuild / "CPackConfig.cmake").string()) + " -B " +
                   shell_quote((work / "package").string()));
    std::filesystem::path deb;
    for (const auto& entry : std::filesystem::directory_iterator(work / "package"))
        if (entry.path().extension() == ".deb") deb = entry.path();
    if (deb.empty()) throw std::runtime_error("cpack made no .deb");
    command_output("dpkg -x " + shell_quote(deb.string()) + " " + shell_quote((work / "root").string()));
    return work / "root";
}

// The long options a text names; the manual page writes "-" as "\-".
std::set<std::string> options_in(std::string text) {
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    std::set<std::string> options;
    std::regex option(R"(--[a-z][a-z-]*[a-z])");
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it) options.insert(it->str());
    return options;
}

TEST(InstalledPackage, PutsEveryFileInItsPlaceAndRunsFromThere) {
    ScratchFolder work;
    std::filesystem::path root = unpacked_package(work);
    std::filesystem::path share = root / "usr/share";
    for (const std::filesystem::path& file :
         {root / "usr/bin/velmorante", share / "velmorante/VELMORLO.BIN", share / "velmorante/MEETGEGE.VES",
          share / "applications/velmorante.desktop", share / "icons/hicolor/48x48/apps/velmorante.png",
          share / "icons/hicolor/128x128/apps/velmorante.png", share / "man/man6/velmorante.6.gz"})
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    EXPECT_EQ(read_file(share / "velmorante/MEETGEGE.VES"), read_file(kBuild / "class-files/MEETGEGE.VES"));
    command_output("desktop-file-validate " + shell_quote((share / "applications/velmorante.desktop").string()));

    Runner installed;
    installed.use_program(root / "usr/bin/velmorante");
    RunResult help = installed.run_program({"--help"});
    ASSERT_EQ(help.status, 0);
    std::string manual = command_output("gzip -dc " + shell_quote((share / "man/man6/velmorante.6.gz").string()));
    EXPECT_EQ(options_in(manual), options_in(help.standard_output)) << "the manual page names the real options";

    RunResult made = installed.run_program({"--new-class", "."});
    ASSERT_EQ(made.status, 0) << made.standard_error;
    EXPECT_EQ(read_file(installed.folder() / "MEETGEGE.VES"), read_file(share / "velmorante/MEETGEGE.VES"));
    EXPECT_FALSE(std::filesystem::exists(installed.folder() / "VELMORLO.BIN"));

    // Lesson 1 in the new class folder shows the installed picture as the
    // build's program shows its own in a folder that holds it.
    const std::string keys = "<snap menu>1  <snap picture>";
    RunResult run = installed.run(keys);
    ASSERT_EQ(run.status, 0) << run.standard_error;
    Runner built;
    built.install_class_files();
    ASSERT_EQ(built.run(keys).status, 0);
    EXPECT_EQ(installed.snapshot("menu").rows, built.snapshot("menu").rows);
    EXPECT_EQ(read_file(installed.snapshots() / "picture.png"), read_file(built.snapshots() / "picture.png"));
}

}  // namespace
}  // namespace vm::test
