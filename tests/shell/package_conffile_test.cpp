// The package's /etc/velmorante/velmorante.ini: a conffile whose every key is
// a comment, so that it changes nothing until the administrator edits it,
// naming every key the program knows; and an administrator's edit of it kept
// when the package is installed again and upgraded, as dpkg keeps conffiles.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/debian_package.h"
#include "support/pdf_printout.h"
#include "support/private_mounts.h"
#include "support/runner.h"
#include "support/shared_keys.h"
#include "support/scratch_folder.h"
#include "support/settings_files.h"

namespace vm::test {
namespace {

const std::filesystem::path kSystemFolder = "/etc/velmorante";
const std::string kConffile = "/etc/velmorante/velmorante.ini";

std::string file_text(const std::filesystem::path& path) { return std::filesystem::exists(path) ? read_file(path) : ""; }

class PackageConffile : public testing::Test {
protected:
    void SetUp() override { package = unpack_build_package(work.path()); }
    std::string shipped() const { return read_file(package.root / kConffile.substr(1)); }
    ScratchFolder work;
    UnpackedPackage package;
};

TEST_F(PackageConffile, IsTheOneConffileAndHoldsNothingButComments) {
    std::string conffiles = command_output("dpkg-deb --info " + shell_quote(package.deb.string()) + " conffiles");
    EXPECT_EQ(conffiles, kConffile + "\n");
    struct stat status {};
    ASSERT_EQ(::stat((package.root / kConffile.substr(1)).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
    std::istringstream lines(shipped());
    int keys = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line.empty() || line[0] == '#') << "not a comment: " << line;
        keys += std::regex_match(line, std::regex("# [a-z_]+ = .+"));
    }
    EXPECT_GE(keys, 6) << "no commented-out key lines";
}

// The shipped file as the system's settings: the courseware runs as without
// one; with an unknown key added, the program's message lists the keys it
// knows there, and each has its commented line.
TEST_F(PackageConffile, ChangesNothingAndNamesEveryKeyTheProgramKnows) {
    PrivateMounts mounts;
    if (!mounts.available()) GTEST_SKIP() << "no system settings folder of the test's own: " << mounts.reason();
    if (::mkdir(kSystemFolder.c_str(), 0755) != 0 && errno != EEXIST)
        GTEST_SKIP() << "no folder to mount on at " << kSystemFolder << ": " << std::strerror(errno);
    mounts.mount_small_disk(kSystemFolder, 1 << 20);

    const std::string keys = expect(kOnTheMainMenu) + "<snap menu>" + kStartLessonThree + "<snap name>";
    Runner without;
    without.install_class_files();
    RunResult bare = without.run(keys);
    ASSERT_EQ(bare.status, 0) << bare.standard_error;

    lay_settings_file(kConffile, shipped(), 0);
    Runner with;
    with.install_class_files();
    RunResult shipped_run = with.run(keys);
    EXPECT_EQ(shipped_run.status, 0);
    EXPECT_EQ(shipped_run.standard_error, "");
    for (const char* snap : {"menu", "name"}) EXPECT_EQ(with.snapshot(snap).rows, without.snapshot(snap).rows) << snap;

    std::filesystem::remove(kConffile);
    lay_settings_file(kConffile, shipped() + "no_such_key = 1\n", 0);
    RunResult refused = with.run(keys);
    EXPECT_NE(refused.status, 0);
    std::smatch known;
    ASSERT_TRUE(std::regex_search(refused.standard_error, known, std::regex(R"(known: ([a-z_, ]+)\))")))
        << refused.standard_error;
    std::set<std::string> named;
    std::istringstream list(known.str(1));
    for (std::string key; std::getline(list >> std::ws, key, ',');) named.insert(key);
    EXPECT_TRUE(named.count("class_folder")) << known.str(1);
    EXPECT_GE(named.size(), 6u) << known.str(1);
    for (const std::string& key : named)
        EXPECT_TRUE(std::regex_search(shipped(), std::regex("(^|\n)# " + key + " = "))) << key << " has no line";
}

// dpkg in a root of its own: the package installed, the file edited as an
// administrator would, the package installed again and then upgraded (the
// same package at a higher version). dpkg asks nothing (standard input is
// closed) and keeps the edit; a purge removes the file.
TEST_F(PackageConffile, KeepsTheAdministratorsEditAcrossAReinstallAndAnUpgrade) {
    std::filesystem::path root = work / "system";
    for (const char* folder : {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers"})
        std::filesystem::create_directories(root / folder);
    for (const char* file : {"var/lib/dpkg/status", "var/lib/dpkg/available"}) std::ofstream(root / file).flush();
    // The same package at version 1.0+1, its files unchanged.
    std::filesystem::path unpacked = work / "upgrade", upgrade = work / "velmorante_upgrade.deb";
    command_output("dpkg-deb -R " + shell_quote(package.deb.string()) + " " + shell_quote(unpacked.string()));
    command_output("sed -i 's/^Version: .*/&+1/' " + shell_quote((unpacked / "DEBIAN/control").string()));
    command_output("dpkg-deb --root-owner-group -b " + shell_quote(unpacked.string()) + " " +
                   shell_quote(upgrade.string()) + " > /dev/null");

    auto dpkg = [&](const std::string& what) {
        return command_output("dpkg --root=" + shell_quote(root.string()) + " --force-depends " +
                              what + " < /dev/null 2>&1");
    };
    auto version = [&] {
        return command_output("dpkg-query --admindir=" + shell_quote((root / "var/lib/dpkg").string()) +
                              " -W -f '${Version}' velmorante");
    };
    std::filesystem::path ini = root / kConffile.substr(1);
    dpkg("-i " + shell_quote(package.deb.string()));
    ASSERT_EQ(file_text(ini), shipped());
    const std::string edited = shipped() + "printer = cups:lokaal12\n";
    std::ofstream(ini, std::ios::app) << "printer = cups:lokaal12\n";

    dpkg("-i " + shell_quote(package.deb.string()));
    EXPECT_EQ(file_text(ini), edited) << "installed again";
    std::string said = dpkg("-i " + shell_quote(upgrade.string()));
    EXPECT_EQ(version(), package_field(package.deb, "Version") + "+1") << said;
    EXPECT_EQ(file_text(ini), edited) << "upgraded:\n" << said;
    EXPECT_FALSE(std::filesystem::exists(ini.string() + ".dpkg-new")) << said;
    EXPECT_FALSE(std::filesystem::exists(ini.string() + ".dpkg-dist")) << said;

    dpkg("--purge velmorante");
    EXPECT_FALSE(std::filesystem::exists(ini)) << "purged";
    EXPECT_FALSE(std::filesystem::exists(root / "usr/bin/velmorante"));
}

}  // namespace
}  // namespace vm::test
