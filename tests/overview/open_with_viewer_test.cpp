// --class-overview --open: the PDF goes to the desktop's viewer (xdg-open),
// started without a shell with the PDF's path as its one argument, whatever
// the class folder is called.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "results/class_folder.h"
#include "support/fake_viewer.h"
#include "support/process.h"
#include "support/scratch_folder.h"

namespace vm::test {
namespace {

struct Opened {
    int status;
    std::string standard_error;
};

// Builds a class folder with reference values and one pupil, the least these tests need for an
// overview to be written. Each test then chooses through run() which PATH the program sees.
class OpenWithViewer : public testing::Test {
protected:
    OpenWithViewer() {
        std::filesystem::create_directory(class_folder);
        write(class_folder / "MEETGEGE.VES", reference_values_file(KnownLesson().reference));
        write(class_folder / "JANSEN.GEG", pupil_results_file("JANSEN", KnownLesson().measured));
    }
    static void write(const std::filesystem::path& path, const std::string& contents) {
        std::ofstream(path, std::ios::binary) << contents;
    }
    Opened run(const std::string& path) {
        // Standard error goes to a file, so it can be compared as a whole after the program has
        // ended. Close-on-exec keeps this descriptor itself from staying open in the program that
        // is started.
        int error = ::open((scratch / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        Launch launch;
        launch.argv = {VM_PROGRAM, "--class-overview", class_folder.string(), "--open"};
        // The environment holds nothing but PATH, so whether xdg-open can be found depends on this
        // one argument.
        launch.environment = {"PATH=" + path};
        launch.descriptors = {-1, -1, error, -1};
        std::optional<int> status;
        {
            // This process needs its own copy of the descriptor only until the program has been
            // launched. The inner block destroys the Process before the file with the errors is
            // read.
            Process program(launch);
            ::close(error);
            status = program.wait_for_exit(std::chrono::minutes(2));
        }
        // A status of -1 stands for a program that gave no exit status within the two minutes,
        // which fails both tests' comparison with 0.
        return {status.value_or(-1), scratch.read("stderr.txt")};
    }
    // Gives an empty path when there is no PDF or more than one, so a stray second PDF fails the
    // tests as well.
    std::filesystem::path only_pdf() const {
        std::vector<std::filesystem::path> pdfs;
        for (const auto& entry : std::filesystem::directory_iterator(class_folder / "overzicht"))
            if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
        return pdfs.size() == 1 ? pdfs[0] : std::filesystem::path();
    }

    // The class folder and the viewer are both placed inside this folder, so it has to be
    // declared, and thereby made, before them.
    ScratchFolder scratch;
    // A name a shell would split and run a command from.
    std::filesystem::path class_folder = scratch / "klas 3b; touch GEHACKT";
    FakeViewer viewer{scratch / "bin"};
};

TEST_F(OpenWithViewer, HandsThePdfToXdgOpenAsItsOneArgument) {
    Opened opened = run(viewer.path());
    ASSERT_EQ(opened.status, 0) << opened.standard_error;
    EXPECT_EQ(opened.standard_error, "");
    std::optional<std::string> arguments = viewer.noted();
    ASSERT_TRUE(arguments) << "xdg-open did not run";
    // The expected note is the count 1, a line end, the whole path with its blanks and semicolon,
    // and a line end. A path split at its blanks would give a higher count.
    EXPECT_EQ(*arguments, "1\n" + only_pdf().string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(scratch / "GEHACKT"));
    EXPECT_FALSE(std::filesystem::exists(class_folder / "GEHACKT"));
}

TEST_F(OpenWithViewer, WithoutAViewerTheOverviewIsWrittenAndTheTeacherTold) {
    // The PATH names a folder that was never made. The overview still counts as a success, with
    // status 0, because writing it does not depend on showing it.
    Opened opened = run((scratch / "nowhere").string());
    EXPECT_EQ(opened.status, 0);
    EXPECT_NE(opened.standard_error.find("velmorante: de PDF is niet geopend: xdg-open kan niet starten"),
              std::string::npos)
        << opened.standard_error;
    EXPECT_FALSE(only_pdf().empty());
}

}  // namespace
}  // namespace vm::test
