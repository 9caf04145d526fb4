// What a software centre reads of the package: its AppStream metainfo file,
// valid to appstreamcli at its most pedantic, found by `appstreamcli get`
// once installed, in English and in Dutch, with the desktop entry it
// launches, the licence, the categories, a content rating and the README's
// pictures as screenshots; and the desktop entry itself, its actions and
// keywords in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/debian_package.h"
#include "support/pdf_printout.h"
#include "support/private_mounts.h"
#include "support/runner.h"
#include "support/scratch_folder.h"

namespace vm::test {
namespace {

const std::filesystem::path kSource = VM_SOURCE_DIR;
const std::string kId = "org.example.velmorante";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Every match of `pattern`'s first group in `text`.
std::vector<std::string> all_of(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

std::pair<uint32_t, uint32_t> png_size(const std::filesystem::path& png) {
    std::string head = read_file(png).substr(16, 8);
    auto number = [&](size_t at) {
        uint32_t n = 0;
        for (size_t i = at; i < at + 4; ++i) n = n << 8 | static_cast<unsigned char>(head[i]);
        return n;
    };
    return {number(0), number(4)};
}

class PackageMetainfo : public testing::Test {
protected:
    void SetUp() override {
        package = unpack_build_package(work.path());
        metainfo = package.root / "usr/share/metainfo" / (kId + ".metainfo.xml");
        ASSERT_TRUE(std::filesystem::is_regular_file(metainfo)) << metainfo;
        text = read_file(metainfo);
    }
    ScratchFolder work;
    UnpackedPackage package;
    std::filesystem::path metainfo;
    std::string text;
};

TEST_F(PackageMetainfo, IsValidToAppstreamcliAtItsMostPedantic) {
    if (!installed("appstreamcli")) GTEST_SKIP() << "appstreamcli (Debian's appstream) is not installed";
    std::string said =
        command_output("appstreamcli validate --pedantic --no-net --no-color " + shell_quote(metainfo.string()) + " 2>&1; echo status $?");
    EXPECT_TRUE(contains(said, "Validation was successful")) << said;
    EXPECT_TRUE(contains(said, "status 0")) << said;
    // Not even a pedantic remark: each would be a line "X: id:...".
    EXPECT_FALSE(std::regex_search(said, std::regex("(^|\n)[EWIP]: "))) << said;
}

// Its id, the desktop entry it launches and the program it provides are the
// package's; the licence is the project's; its release is the package's version.
TEST_F(PackageMetainfo, NamesThePackagesDesktopEntryLicenceAndVersion) {
    EXPECT_EQ(all_of(text, "<id>([^<]+)</id>"), std::vector<std::string>{kId});
    std::vector<std::string> launched = all_of(text, R"(<launchable type="desktop-id">([^<]+)</launchable>)");
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(package.root / "usr/share/applications" / launched[0])) << launched[0];
    EXPECT_EQ(all_of(text, "<binary>([^<]+)</binary>"), std::vector<std::string>{"velmorante"});
    EXPECT_TRUE(std::filesystem::is_regular_file(package.root / "usr/bin/velmorante"));
    EXPECT_EQ(all_of(text, "<project_license>([^<]+)</project_license>"), std::vector<std::string>{"GPL-3.0-or-later"});
    EXPECT_TRUE(contains(read_file(kSource / "debian/copyright"), "License: GPL-3+"));
    std::vector<std::string> releases = all_of(text, R"re(<release version="([^"]+)")re");
    ASSERT_FALSE(releases.empty());
    EXPECT_EQ(releases[0], package_field(package.deb, "Version")) << "the newest release is the package's";
    EXPECT_EQ(all_of(text, R"re(<content_rating type="([^"]+)")re"), std::vector<std::string>{"oars-1.1"});
    EXPECT_EQ(all_of(text, "<category>([^<]+)</category>"), (std::vector<std::string>{"Education", "Science"}));
}

// Every screenshot is one of the README's pictures in docs/, at its size.
TEST_F(PackageMetainfo, ShowsTheReadmesPicturesAsScreenshots) {
    std::regex image(R"re(<image type="source" width="(\d+)" height="(\d+)">https://[^<]+/docs/([a-z0-9-]+\.png)</image>)re");
    std::string readme = read_file(kSource / "README.md");
    int screenshots = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), image); it != std::sregex_iterator(); ++it) {
        std::string name = (*it)[3];
        SCOPED_TRACE(name);
        ASSERT_TRUE(std::filesystem::is_regular_file(kSource / "docs" / name));
        EXPECT_EQ(png_size(kSource / "docs" / name),
                  std::make_pair(static_cast<uint32_t>(std::stoul((*it)[1])), static_cast<uint32_t>(std::stoul((*it)[2]))));
        EXPECT_TRUE(contains(readme, "(docs/" + name + ")")) << "not a picture of the README";
        ++screenshots;
    }
    EXPECT_EQ(screenshots, static_cast<int>(all_of(text, "(<screenshot[ >])").size())) << "a screenshot of another form";
    EXPECT_GE(screenshots, 3);
}

// Installed where software centres look (/usr/share/metainfo, here the
// package's own folder mounted there for this test alone), appstreamcli
// finds it, and tells its summary and description in the user's language.
TEST_F(PackageMetainfo, AppstreamcliFindsItOnceInstalledInEnglishAndInDutch) {
    if (!installed("appstreamcli")) GTEST_SKIP() << "appstreamcli (Debian's appstream) is not installed";
    PrivateMounts mounts;
    if (!mounts.available()) GTEST_SKIP() << "no mount namespace of the test's own: " << mounts.reason();
    mounts.bind(package.root / "usr/share/metainfo", "/usr/share/metainfo");
    struct Case {
        const char* language;
        std::vector<std::string> sayings;
    };
    for (const Case& c : {Case{"en", {"Identifier: " + kId + " [desktop-application]", "Summary: Three lessons on the vernier caliper",
                                      "Classroom courseware about the vernier caliper", "License: GPL-3.0-or-later",
                                      "  - Education\n  - Science", "Binaries: velmorante"}},
                          Case{"nl", {"Samenvatting: Drie lessen over de schuifmaat", "Lesprogramma over de velmorante",
                                      "Oefenen met noniussen van 1/10, 1/20 en 1/50 mm"}}}) {
        std::string said = command_output("LC_ALL=C.UTF-8 LANGUAGE=" + std::string(c.language) +
                                          " appstreamcli get --no-color --details --no-cache --cachepath " +
                                          shell_quote((work / "cache").string()) + " " + kId + " 2>&1");
        for (const std::string& saying : c.sayings) EXPECT_TRUE(contains(said, saying)) << c.language << ": " << saying << "\n" << said;
    }
}

// The desktop entry's groups, each key with its value ("Name[nl]" a key of its own).
std::map<std::string, std::map<std::string, std::string>> desktop_groups(const std::string& entry) {
    std::map<std::string, std::map<std::string, std::string>> groups;
    std::string group;
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') group = line.substr(1, line.size() - 2);
        else if (size_t equals = line.find('='); equals != std::string::npos)
            groups[group][line.substr(0, equals)] = line.substr(equals + 1);
    }
    return groups;
}

// The entry and each of its actions has a Dutch name besides the English
// one, and Dutch keywords; desktop-file-validate has not a remark on it.
TEST_F(PackageMetainfo, TheDesktopEntryNamesItsActionsAndKeywordsInEnglishAndDutch) {
    std::filesystem::path desktop = package.root / "usr/share/applications/velmorante.desktop";
    auto groups = desktop_groups(read_file(desktop));
    std::vector<std::string> actions = all_of(groups["Desktop Entry"]["Actions"], "([^;]+);");
    EXPECT_EQ(actions.size(), 2u);
    for (const std::string& action : actions) {
        auto& group = groups["Desktop Action " + action];
        SCOPED_TRACE(action);
        ASSERT_TRUE(group.count("Name") && group.count("Name[nl]"));
        EXPECT_NE(group["Name"], group["Name[nl]"]) << "no translation";
    }
    EXPECT_EQ(groups["Desktop Action klasoverzicht"]["Name[nl]"], "Klasoverzicht");
    EXPECT_EQ(groups["Desktop Action oefenen"]["Name[nl]"], "Oefenen met de nonius");
    auto& entry = groups["Desktop Entry"];
    for (const char* key : {"GenericName", "Comment", "Keywords"}) EXPECT_TRUE(entry.count(key + std::string("[nl]"))) << key;
    std::vector<std::string> english = all_of(entry["Keywords"], "([^;]+);"), dutch = all_of(entry["Keywords[nl]"], "([^;]+);");
    EXPECT_NE(std::find(dutch.begin(), dutch.end(), "schuifmaat"), dutch.end()) << entry["Keywords[nl]"];
    EXPECT_NE(std::find(english.begin(), english.end(), "caliper"), english.end()) << entry["Keywords"];
    if (installed("desktop-file-validate")) {
        EXPECT_EQ(command_output("desktop-file-validate " + shell_quote(desktop.string()) + " 2>&1"), "");
    }
}

}  // namespace
}  // namespace vm::test
