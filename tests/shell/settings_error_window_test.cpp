// A settings file that cannot be used, where a window can be opened: the
// window tells the teacher, in the school's language, the file, the line,
// what is wrong there and how to mend it, read back from the window against
// the font, until a key ends the program with status 2; standard error keeps
// its English line for scripts.
#include <fcntl.h>

#include <gtest/gtest.h>

#include <chrono>

#include "support/images.h"
#include "support/process.h"
#include "support/runner.h"
#include "support/window_text.h"
#include "support/x_server.h"

namespace vm::test {
namespace {

using namespace std::chrono_literals;

constexpr int kDesktopWidth = 1000;
constexpr int kDesktopHeight = 600;
// Full-screen on that desktop: the 4:3 screen, 800 × 600, between black bars.
constexpr ScreenPlace kFullScreen = {100, 0, 800, 600};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct ErrorCase {
    const char* what;
    const char* settings;
    std::vector<std::string> shown;  // in the window
    const char* english;             // on standard error, after the file's name
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.what; }

class SettingsErrorWindow : public testing::TestWithParam<ErrorCase> {
protected:
    SettingsErrorWindow() : x_(kDesktopWidth, kDesktopHeight) {}

    std::unique_ptr<Process> start_program() {
        auto output = [&](const char* name) {
            return ::open((runner_.folder() / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        };
        Launch launch;
        launch.argv = {VM_PROGRAM};
        launch.folder = runner_.folder();
        // The display's libraries keep allocations to the end.
        launch.environment = {x_.display_variable(), "ASAN_OPTIONS=detect_leaks=0"};
        launch.descriptors = {-1, output("stdout.txt"), output("stderr.txt"), -1};
        auto program = std::make_unique<Process>(launch);
        for (int fd : {launch.descriptors[1], launch.descriptors[2]}) ::close(fd);
        window_ = x_.wait_for_active_window("velmorante");
        return program;
    }

    // The window's text once it shows `heading`.
    std::string text_showing(const std::string& heading) const {
        return window_text_showing(x_, window_, runner_.folder() / "window.xwd", kDesktopWidth, kDesktopHeight,
                                   kFullScreen, heading);
    }

    Runner runner_;
    XServer x_;
    std::string window_;
};

TEST_P(SettingsErrorWindow, ShowsItUntilAKeyEndsTheProgramWithStatusTwo) {
    const ErrorCase& c = GetParam();
    runner_.write_file("velmorante.ini", c.settings);
    std::string file = (runner_.folder() / "velmorante.ini").string();
    auto program = start_program();
    const std::string heading = "De instellingen van het lesprogramma zijn niet te gebruiken.";
    std::string text = text_showing(heading);
    ASSERT_TRUE(contains(text, heading)) << text;
    EXPECT_TRUE(contains(text, "Bestand: " + file)) << text;
    for (const std::string& shown : c.shown) EXPECT_TRUE(contains(text, shown)) << shown << " not in: " << text;
    EXPECT_TRUE(contains(text, "Het lesprogramma stopt. Druk op een toets.")) << text;
    EXPECT_FALSE(program->wait_for_exit(0ms)) << "ended before a key";

    x_.run("xdotool key x");
    EXPECT_EQ(program->wait_for_exit(XServer::kPatience), 2);
    std::string error = read_file(runner_.folder() / "stderr.txt");
    EXPECT_TRUE(contains(error, "velmorante: " + file + c.english)) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsErrorWindow,
    testing::Values(
        ErrorCase{"AValueTheKeyCannotTake",
                  "# klas 3B\nprinter_format = PDF\n",
                  {"Regel 2: printer_format moet pdf of text zijn", "Zo lost u het op:",
                   "Schrijf printer_format = pdf of printer_format = text."},
                  ", line 2: printer_format must be pdf or text"},
        ErrorCase{"ALineThatIsNoSetting",
                  "printer lp -d lokaal12\n",
                  {"Regel 1: verwacht \"sleutel = waarde\" of uitleg die met \"#\" begint", "Zo lost u het op:",
                   "Schrijf elke instelling op een eigen regel als sleutel = waarde"},
                  ", line 1: expected \"key = value\""}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace vm::test
