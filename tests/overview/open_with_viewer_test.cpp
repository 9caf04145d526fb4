// --class-overview --open: the PDF goes to the desktop's viewer (xdg-open),
// started without a shell with the PDF's path as its one argument, whatever
// the class folder is called.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "results/class_folder.h"
#include "support/process.h"
#include "support/scratch_folder.h"

namespace vm::test {
namespace {

struct Opened {
    int status;
    std::string standard_error;
};

class OpenWithViewer : public testing::Test {
protected:
    OpenWithViewer() {
        std::filesystem::create_directory(class_folder);
        write(class_folder / "MEETGEGE.VES", reference_values_file(KnownLesson().reference));
        write(class_folder / "JANSEN.GEG", pupil_results_file("JANSEN", KnownLesson().measured));
        std::filesystem::create_directory(viewer_folder);
        // The viewer notes its arguments, one a line, and is done.
        write(viewer_folder / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args.tmp\"\n"
                                          "mv \"$0.args.tmp\" \"$0.args\"\n");
        std::filesystem::permissions(viewer_folder / "xdg-open", std::filesystem::perms::owner_all);
    }
    static void write(const std::filesystem::path& path, const std::string& contents) {
        std::ofstream(path, std::ios::binary) << contents;
    }
    Opened run(const std::string& path) {
        int error = ::open((scratch / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        Launch launch;
        launch.argv = {VM_PROGRAM, "--class-overview", class_folder.string(), "--open"};
        launch.environment = {"PATH=" + path};
        launch.descriptors = {-1, -1, error, -1};
        std::optional<int> status;
        {
            Process program(launch);
            ::close(error);
            status = program.wait_for_exit(std::chrono::minutes(2));
        }
        return {status.value_or(-1), scratch.read("stderr.txt")};
    }
    // What the viewer was given, once it has noted it; nothing within the deadline.
    std::optional<std::string> viewer_arguments() const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::filesystem::path noted = viewer_folder / "xdg-open.args";
        while (!std::filesystem::exists(noted)) {
            if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return read_file(noted);
    }
    std::filesystem::path only_pdf() const {
        std::vector<std::filesystem::path> pdfs;
        for (const auto& entry : std::filesystem::directory_iterator(class_folder / "overzicht"))
            if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
        return pdfs.size() == 1 ? pdfs[0] : std::filesystem::path();
    }

    ScratchFolder scratch;
    // A name a shell would split and run a command from.
    std::filesystem::path class_folder = scratch / "klas 3b; touch GEHACKT";
    std::filesystem::path viewer_folder = scratch / "bin";
};

TEST_F(OpenWithViewer, HandsThePdfToXdgOpenAsItsOneArgument) {
    Opened opened = run(viewer_folder.string() + ":/usr/bin:/bin");
    ASSERT_EQ(opened.status, 0) << opened.standard_error;
    EXPECT_EQ(opened.standard_error, "");
    std::optional<std::string> arguments = viewer_arguments();
    ASSERT_TRUE(arguments) << "xdg-open did not run";
    EXPECT_EQ(*arguments, "1\n" + only_pdf().string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(scratch / "GEHACKT"));
    EXPECT_FALSE(std::filesystem::exists(class_folder / "GEHACKT"));
}

TEST_F(OpenWithViewer, WithoutAViewerTheOverviewIsWrittenAndTheTeacherTold) {
    Opened opened = run((scratch / "nowhere").string());
    EXPECT_EQ(opened.status, 0);
    EXPECT_NE(opened.standard_error.find("velmorante: de PDF is niet geopend: xdg-open kan niet starten"),
              std::string::npos)
        << opened.standard_error;
    EXPECT_FALSE(only_pdf().empty());
}

}  // namespace
}  // namespace vm::test
