// The desktop action "Klasoverzicht" (velmorante --menu-start
// --class-overview --open), where a window can be opened: the window says in
// the school's language what the overview wrote, or why it could not,
// until a key closes it, read back from the window against the font; the
// PDF goes to the viewer only when it was written.
#include <fcntl.h>

#include <gtest/gtest.h>

#include <fstream>

#include "results/class_folder.h"
#include "support/fake_viewer.h"
#include "support/process.h"
#include "support/runner.h"
#include "support/window_text.h"
#include "support/x_server.h"

namespace vm::test {
namespace {

constexpr int kDesktopWidth = 1000;
constexpr int kDesktopHeight = 600;
// Full-screen on that desktop: the 4:3 screen, 800 × 600, between black bars.
constexpr ScreenPlace kFullScreen = {100, 0, 800, 600};
constexpr const char* kClose = "Druk op een toets om dit venster te sluiten.";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class OverviewWindow : public testing::Test {
protected:
    OverviewWindow() : x_(kDesktopWidth, kDesktopHeight) {
        write(home() / ".config/velmorante/velmorante.ini", "class_folder = ~/klassen/3b\n");
        write(folder() / "MEETGEGE.VES", reference_values_file(KnownLesson().reference));
        write(folder() / "JANSEN.GEG", pupil_results_file("JANSEN", KnownLesson().measured));
    }
    static void write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::filesystem::path home() const { return runner_.folder() / "thuis"; }
    std::filesystem::path folder() const { return home() / "klassen/3b"; }

    // The action started as the desktop starts it, and its window's text
    // once it shows the line that closes it.
    std::string start() {
        auto output = [&](const char* name) {
            return ::open((runner_.folder() / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        };
        Launch launch;
        launch.argv = {VM_PROGRAM, "--menu-start", "--class-overview", "--open"};
        launch.folder = runner_.folder();
        // The display's libraries keep allocations to the end.
        launch.environment = {x_.display_variable(), "ASAN_OPTIONS=detect_leaks=0", "HOME=" + home().string(),
                              "XDG_CONFIG_HOME", "PATH=" + viewer_.path()};
        launch.descriptors = {-1, output("stdout.txt"), output("stderr.txt"), -1};
        program_ = std::make_unique<Process>(launch);
        for (int fd : {launch.descriptors[1], launch.descriptors[2]}) ::close(fd);
        std::string window = x_.wait_for_active_window("velmorante");
        return window_text_showing(x_, window, runner_.folder() / "window.xwd", kDesktopWidth, kDesktopHeight,
                                   kFullScreen, kClose);
    }
    // The status once a key has closed the window.
    std::optional<int> close() {
        x_.run("xdotool key x");
        return program_->wait_for_exit(XServer::kPatience);
    }

    Runner runner_;
    XServer x_;
    FakeViewer viewer_{runner_.folder() / "bin"};
    std::unique_ptr<Process> program_;
};

TEST_F(OverviewWindow, AnOverviewThatCannotBeWrittenIsToldInTheWindowAndNothingIsOpened) {
    write(folder() / "overzicht", "a file where the overview's folder should be");
    std::string text = start();
    EXPECT_EQ(text.rfind("Klasoverzicht ", 0), 0u) << text;
    EXPECT_TRUE(contains(text, "Het klasoverzicht is niet gemaakt: in ")) << text;
    EXPECT_TRUE(contains(text, "kan niet geschreven worden: iets anders dan een map heet daar \"overzicht\".")) << text;
    EXPECT_TRUE(contains(text, "Er is niets geschreven.")) << text;
    EXPECT_TRUE(contains(text, kClose)) << text;
    EXPECT_FALSE(program_->wait_for_exit(std::chrono::milliseconds(0))) << "ended before a key";
    EXPECT_EQ(close(), 1);
    EXPECT_FALSE(viewer_.started());
    EXPECT_TRUE(contains(read_file(runner_.folder() / "stderr.txt"), "het klasoverzicht is niet gemaakt"))
        << "standard error keeps the report for scripts";
}

TEST_F(OverviewWindow, AWrittenOverviewIsToldInTheWindowAndItsPdfOpened) {
    std::string text = start();
    EXPECT_TRUE(contains(text, "Klasoverzicht van 1 leerling geschreven in ")) << text;
    EXPECT_TRUE(contains(text, "_klasoverzicht.pdf")) << text;
    std::optional<std::string> noted = viewer_.noted();
    ASSERT_TRUE(noted) << "no viewer started";
    EXPECT_EQ(noted->rfind("1\n" + (folder() / "overzicht").string() + "/", 0), 0u) << *noted;
    EXPECT_EQ(close(), 0);
}

}  // namespace
}  // namespace vm::test
