// The Debian package that make package builds, unpacked into a scratch root: its
// files where they belong, and the installed program making a class folder
// and showing the installed caliper picture in lesson 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/debian_package.h"
#include "support/named_options.h"
#include "support/pdf_printout.h"
#include "support/runner.h"
#include "support/shared_keys.h"
#include "support/scratch_folder.h"

namespace vm::test {
namespace {

const std::filesystem::path kBuild = VM_BUILD_DIR;

TEST(InstalledPackage, PutsEveryFileInItsPlaceAndRunsFromThere) {
    ScratchFolder work;
    std::filesystem::path root = unpack_build_package(work.path()).root;
    std::filesystem::path share = root / "usr/share";
    std::vector<std::filesystem::path> files = {
        root / "usr/bin/velmorante",          share / "velmorante/VELMORLO.BIN",
        share / "velmorante/MEETGEGE.VES",    share / "applications/velmorante.desktop",
        share / "man/man1/velmorante.1.gz",   share / "doc/velmorante/copyright",
        share / "doc/velmorante/changelog.gz", installed_icon(root, 0),
        share / "metainfo/org.example.velmorante.metainfo.xml", root / "etc/velmorante/velmorante.ini"};
    for (int size : kIconSizes) files.push_back(installed_icon(root, size));
    for (const std::filesystem::path& file : files) EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    EXPECT_EQ(read_file(share / "velmorante/MEETGEGE.VES"), read_file(kBuild / "class-files/MEETGEGE.VES"));
    command_output("desktop-file-validate " + shell_quote((share / "applications/velmorante.desktop").string()));

    Runner installed;
    installed.use_program(root / "usr/bin/velmorante");
    RunResult help = installed.run_program({"--help"});
    ASSERT_EQ(help.status, 0);
    std::string manual = command_output("gzip -dc " + shell_quote((share / "man/man1/velmorante.1.gz").string()));
    EXPECT_EQ(options_in(manual), options_in(help.standard_output)) << "the manual page names the real options";

    RunResult made = installed.run_program({"--new-class", "."});
    ASSERT_EQ(made.status, 0) << made.standard_error;
    EXPECT_EQ(read_file(installed.folder() / "MEETGEGE.VES"), read_file(share / "velmorante/MEETGEGE.VES"));
    EXPECT_FALSE(std::filesystem::exists(installed.folder() / "VELMORLO.BIN"));

    // Lesson 1 in the new class folder shows the installed picture as the
    // build's program shows its own in a folder that holds it.
    const std::string keys = expect(kOnTheMainMenu) + "<snap menu>" + kStartLessonOne + "  " +
                             expect("V A S T E - B E K.") + "<snap picture>";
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
