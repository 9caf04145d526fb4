// The package's copyright and changelog as Debian wants them: the copyright
// file machine-readable (DEP-5), every file paragraph under a licence whose
// text it gives or that Debian ships, and the project's licence in full in
// its source; the changelog compressed the reproducible way, its first entry
// the package's version.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/debian_package.h"
#include "support/pdf_printout.h"
#include "support/runner.h"
#include "support/scratch_folder.h"

namespace vm::test {
namespace {

const std::filesystem::path kSource = VM_SOURCE_DIR;

// A DEP-5 file's paragraphs, each field by name; a continuation line (one
// beginning with a space) belongs to the field before it.
using Paragraph = std::map<std::string, std::string>;

std::vector<Paragraph> paragraphs_of(const std::string& text) {
    std::vector<Paragraph> paragraphs(1);
    std::string field;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            if (!paragraphs.back().empty()) paragraphs.emplace_back();
        } else if (line[0] == ' ' || line[0] == '\t') {
            if (field.empty()) throw std::runtime_error("a continuation line with no field: " + line);
            paragraphs.back()[field] += "\n" + line;
        } else {
            size_t colon = line.find(':');
            if (colon == std::string::npos) throw std::runtime_error("not a field: " + line);
            field = line.substr(0, colon);
            if (paragraphs.back().count(field)) throw std::runtime_error("a field given twice: " + field);
            paragraphs.back()[field] = line.substr(colon + 1);
        }
    }
    if (paragraphs.back().empty()) paragraphs.pop_back();
    return paragraphs;
}

std::string first_line(const std::string& value) {
    std::string line = value.substr(0, value.find('\n'));
    return line.substr(line.find_first_not_of(' '));
}

class PackageDocuments : public testing::Test {
protected:
    void SetUp() override {
        package = unpack_build_package(work.path());
        doc = package.root / "usr/share/doc/velmorante";
    }
    ScratchFolder work;
    UnpackedPackage package;
    std::filesystem::path doc;
};

TEST_F(PackageDocuments, TheCopyrightFileIsMachineReadableAndNamesLicencesThatAreThere) {
    std::string copyright = read_file(doc / "copyright");
    EXPECT_EQ(copyright, read_file(kSource / "debian/copyright"));
    std::vector<Paragraph> paragraphs = paragraphs_of(copyright);
    ASSERT_FALSE(paragraphs.empty());
    EXPECT_EQ(first_line(paragraphs[0]["Format"]), "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
    EXPECT_EQ(first_line(paragraphs[0]["Upstream-Name"]), "velmorante");

    std::set<std::string> licences_given;  // a paragraph of its own, or a Files paragraph, with the text
    std::vector<std::string> licences_used;
    std::string licence_of_all_files;
    for (size_t i = 1; i < paragraphs.size(); ++i) {
        Paragraph& p = paragraphs[i];
        ASSERT_TRUE(p.count("License")) << "paragraph " << i << " names no licence";
        std::string licence = first_line(p["License"]);
        if (p["License"].find('\n') != std::string::npos) licences_given.insert(licence);
        if (!p.count("Files")) continue;
        EXPECT_TRUE(p.count("Copyright")) << "paragraph " << i << " names no copyright holder";
        if (first_line(p["Files"]) == "*") licence_of_all_files = licence;
        licences_used.push_back(licence);
    }
    for (const std::string& licence : licences_used) EXPECT_TRUE(licences_given.count(licence)) << licence;

    // The project's licence covers every file: its text in the source, as Debian ships it.
    EXPECT_EQ(licence_of_all_files, "GPL-3+") << "Files: * under another licence, or no Files: * at all";
    EXPECT_NE(copyright.find("/usr/share/common-licenses/GPL-3"), std::string::npos);
    std::string licence_text = read_file(kSource / "LICENSE");
    EXPECT_EQ(licence_text.rfind("                    GNU GENERAL PUBLIC LICENSE\n                       Version 3, 29 June 2007", 0), 0u);
    if (std::filesystem::exists("/usr/share/common-licenses/GPL-3")) {
        EXPECT_EQ(licence_text, read_file("/usr/share/common-licenses/GPL-3"));
    }
}

TEST_F(PackageDocuments, TheChangelogIsCompressedReproduciblyAndBeginsAtThePackagesVersion) {
    std::string compressed = read_file(doc / "changelog.gz");
    ASSERT_GE(compressed.size(), 10u);
    // The gzip header: no file name and no time (gzip -n), the best compression (-9).
    EXPECT_EQ(compressed.substr(0, 3), std::string("\x1f\x8b\x08", 3));
    EXPECT_EQ(compressed[3] & 0x08, 0) << "the original file name is kept";
    EXPECT_EQ(compressed.substr(4, 4), std::string(4, '\0')) << "a time is kept";
    EXPECT_EQ(compressed[8], 2) << "not compressed with gzip -9";

    std::string changelog = command_output("gzip -dc " + shell_quote((doc / "changelog.gz").string()));
    EXPECT_EQ(changelog, read_file(kSource / "debian/changelog"));
    std::string version = package_field(package.deb, "Version");
    EXPECT_EQ(changelog.rfind("velmorante (" + version + ") ", 0), 0u) << "the package is at " << version;
}

}  // namespace
}  // namespace vm::test
