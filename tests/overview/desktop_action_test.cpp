// The desktop entry's action "Klasoverzicht": its command, run as the menu
// runs it, makes the overview of the class folder the menu start uses and
// hands the PDF to the desktop's viewer.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "results/class_folder.h"
#include "support/installation.h"
#include "support/runner.h"

namespace vm::test {
namespace {

class DesktopAction : public testing::Test {
protected:
    DesktopAction() {
        std::filesystem::create_directories(viewer());
        std::filesystem::create_directories(home());
        // The viewer notes its arguments, one a line.
        write(viewer() / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\"\nmv \"$0.args.tmp\" \"$0.args\"\n");
        std::filesystem::permissions(viewer() / "xdg-open", std::filesystem::perms::owner_all);
        runner.use_program(command.at(0));
    }
    static void write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::filesystem::path home() const { return runner.folder() / "thuis"; }
    std::filesystem::path viewer() const { return runner.folder() / "bin"; }
    RunResult start() {
        runner.use_environment(
            {"HOME=" + home().string(), "XDG_CONFIG_HOME", "PATH=" + viewer().string() + ":/usr/bin:/bin"});
        return runner.run_program(std::vector<std::string>(command.begin() + 1, command.end()));
    }
    // What the viewer was given, once it has noted it; nothing within the deadline.
    std::optional<std::string> viewed() const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!std::filesystem::exists(viewer() / "xdg-open.args")) {
            if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return read_file(viewer() / "xdg-open.args");
    }

    Installation installed;
    std::vector<std::string> command = installed.desktop_command("klasoverzicht");
    Runner runner;
};

TEST_F(DesktopAction, OpensTheOverviewOfTheMenuStartsClassFolder) {
    ASSERT_EQ(command.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(command.begin() + 1, command.end()),
              (std::vector<std::string>{"--menu-start", "--class-overview", "--open"}));
    std::filesystem::path folder = home() / "klassen/3b";
    write(home() / ".config/velmorante/velmorante.ini", "class_folder = ~/klassen/3b\n");
    write(folder / "MEETGEGE.VES", reference_values_file(KnownLesson().reference));
    write(folder / "JANSEN.GEG", pupil_results_file("JANSEN", KnownLesson().measured));
    RunResult r = start();
    ASSERT_EQ(r.status, 0) << r.standard_error;
    EXPECT_NE(r.standard_output.find("Klasoverzicht van 1 leerling geschreven in " + (folder / "overzicht").string()),
              std::string::npos)
        << r.standard_output;
    std::optional<std::string> pdf = viewed();
    ASSERT_TRUE(pdf) << "no viewer started";
    EXPECT_EQ(pdf->rfind((folder / "overzicht").string() + "/", 0), 0u) << *pdf;
    EXPECT_EQ(pdf->substr(pdf->size() - 19), "_klasoverzicht.pdf\n");
    EXPECT_TRUE(std::filesystem::exists(pdf->substr(0, pdf->size() - 1)));
}

TEST_F(DesktopAction, OnTheFirstStartItsOwnClassFolderHasNoPupilsYet) {
    RunResult r = start();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.standard_error.find("er staan in de klasmap " + (home() / "Velmorante").string() +
                                    " nog geen resultaten van leerlingen"),
              std::string::npos)
        << r.standard_error;
    EXPECT_TRUE(std::filesystem::exists(home() / "Velmorante/MEETGEGE.VES")) << "made as the menu start makes it";
    EXPECT_FALSE(std::filesystem::exists(home() / "Velmorante/overzicht"));
    EXPECT_FALSE(std::filesystem::exists(viewer() / "xdg-open.args"));
}

}  // namespace
}  // namespace vm::test
