// The desktop entry's action "Klasoverzicht": its command, run as the menu
// runs it, makes the overview of the class folder the menu start uses and
// hands the PDF to the desktop's viewer.
#include <gtest/gtest.h>

#include <fstream>

#include "results/class_folder.h"
#include "support/fake_viewer.h"
#include "support/installation.h"
#include "support/runner.h"

namespace vm::test {
namespace {

// Runs the installed desktop entry's own command in a home folder inside the runner's folder, so
// the menu settings and the default class folder both come from there. Each test lays down its
// files first, then calls start(), and judges the run by its exit status, its output, the files on
// disk and what the fake viewer noted. The constructor hands the command's first word to the
// runner as the program, and start() passes on the rest as arguments.
class DesktopAction : public testing::Test {
protected:
    DesktopAction() {
        std::filesystem::create_directories(home());
        runner.use_program(command.at(0));
    }
    static void write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::filesystem::path home() const { return runner.folder() / "thuis"; }
    RunResult start() {
        // Without a display, as a script runs it: the report on standard output and error alone.
        runner.use_environment({"HOME=" + home().string(), "XDG_CONFIG_HOME", "PATH=" + viewer.path(), "DISPLAY",
                                "WAYLAND_DISPLAY"});
        return runner.run_program(std::vector<std::string>(command.begin() + 1, command.end()));
    }
    // The order of these members matters, as they are initialised from top to bottom: command is
    // read from installed, and viewer gets its folder from runner.
    Installation installed;
    std::vector<std::string> command = installed.desktop_command("klasoverzicht");
    Runner runner;
    FakeViewer viewer{runner.folder() / "bin"};
};

TEST_F(DesktopAction, OpensTheOverviewOfTheMenuStartsClassFolder) {
    ASSERT_EQ(command.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(command.begin() + 1, command.end()),
              (std::vector<std::string>{"--menu-start", "--class-overview", "--open"}));
    std::filesystem::path folder = home() / "klassen/3b";
    // The ~ has to come out as the HOME that start() sets, since the pupil's file is written under
    // home().
    write(home() / ".config/velmorante/velmorante.ini", "class_folder = ~/klassen/3b\n");
    write(folder / "MEETGEGE.VES", reference_values_file(KnownLesson().reference));
    write(folder / "JANSEN.GEG", pupil_results_file("JANSEN", KnownLesson().measured));
    RunResult r = start();
    ASSERT_EQ(r.status, 0) << r.standard_error;
    EXPECT_NE(r.standard_output.find("Klasoverzicht van 1 leerling geschreven in " + (folder / "overzicht").string()),
              std::string::npos)
        << r.standard_output;
    std::optional<std::string> noted = viewer.noted();
    ASSERT_TRUE(noted) << "no viewer started";
    ASSERT_EQ(noted->substr(0, 2), "1\n") << "one argument";
    // What was noted is the argument count and then the argument, each ending in a newline;
    // dropping the first two characters leaves the path with its newline.
    std::optional<std::string> pdf = noted->substr(2);
    EXPECT_EQ(pdf->rfind((folder / "overzicht").string() + "/", 0), 0u) << *pdf;
    // 19 is the length of this ending with its newline, so the minute in front of it stays free.
    EXPECT_EQ(pdf->substr(pdf->size() - 19), "_klasoverzicht.pdf\n");
    EXPECT_TRUE(std::filesystem::exists(pdf->substr(0, pdf->size() - 1)));
}

TEST_F(DesktopAction, OnTheFirstStartItsOwnClassFolderHasNoPupilsYet) {
    // With no settings file written, the class folder falls back to Velmorante in the home folder.
    RunResult r = start();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.standard_error.find("er staan in de klasmap " + (home() / "Velmorante").string() +
                                    " nog geen resultaten van leerlingen"),
              std::string::npos)
        << r.standard_error;
    EXPECT_TRUE(std::filesystem::exists(home() / "Velmorante/MEETGEGE.VES")) << "made as the menu start makes it";
    EXPECT_FALSE(std::filesystem::exists(home() / "Velmorante/overzicht"));
    EXPECT_FALSE(viewer.started());
}

}  // namespace
}  // namespace vm::test
