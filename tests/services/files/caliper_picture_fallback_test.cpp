// The caliper picture belongs to the courseware: a class folder without one
// reads the installed picture, and nothing else is ever read from there.
#include <gtest/gtest.h>

#include "services/files/file_service.h"
#include "support/error_code.h"
#include "support/scratch_folder.h"

namespace vm {
namespace {

using test::error_code_of;

std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class CaliperPictureFallback : public testing::Test {
protected:
    // Runs anew for each test: `klas` starts without any picture, `share` exists but is empty, and
    // `build` holds both a picture and a values file, so a test can tell which of them the
    // fallback reaches.
    CaliperPictureFallback() {
        for (const char* folder : {"klas", "share", "build"}) std::filesystem::create_directory(root / folder);
        root.write("build/VELMORLO.BIN", "build picture");
        root.write("build/MEETGEGE.VES", "shipped values");
    }
    // Builds a service on `klas` whose picture folders are searched in the order given, so the
    // order of the names decides which picture wins.
    FileService files(const std::vector<std::string>& picture_folders) {
        std::vector<std::filesystem::path> paths;
        for (const auto& f : picture_folders) paths.push_back(root / f);
        return FileService(gate, root / "klas", paths);
    }

    test::ScratchFolder root;
    OperationGate gate;
};

TEST_F(CaliperPictureFallback, TheFirstInstalledPictureServesAFolderThatHasNone) {
    EXPECT_EQ(text(files({"share", "build"}).read_all("VELMORLO.BIN")), "build picture") << "share holds none";
    root.write("share/VELMORLO.BIN", "installed picture");
    // Now both folders hold a picture and the earlier one wins; the lower-case request still finds
    // the upper-case file.
    EXPECT_EQ(text(files({"share", "build"}).read_all("velmorlo.bin")), "installed picture");
}

TEST_F(CaliperPictureFallback, TheClassFoldersOwnPictureComesFirstInAnyCase) {
    root.write("klas/velmorlo.bin", "own picture");
    EXPECT_EQ(text(files({"build"}).read_all("VELMORLO.BIN")), "own picture");
}

TEST_F(CaliperPictureFallback, OnlyThePictureIsReadFromTheInstallation) {
    // `build` does hold this file, so the error shows that the fallback depends on the name asked
    // for.
    EXPECT_EQ(error_code_of([&] { files({"build"}).read_all("MEETGEGE.VES"); }), kFileNotFound);
    FileService service = files({"build"});
    // The fallback serves `read_all` alone: opening the same name as a channel looks in the class
    // folder only.
    EXPECT_EQ(error_code_of([&] { service.open("VELMORLO.BIN", OpenMode::Input); }), kFileNotFound);
    EXPECT_EQ(error_code_of([&] { files({}).read_all("VELMORLO.BIN"); }), kFileNotFound);
}

}  // namespace
}  // namespace vm
