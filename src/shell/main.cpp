// velmorante: courseware about the vernier caliper.
#include <iostream>
#include <memory>

#include "platform/headless/headless_frontend.h"
#include "platform/window/window_or_terminal.h"
#include "services/screen/translation.h"
#include "services/settings/personal_settings.h"
#include "shell/command_line.h"
#include "shell/index_access.h"
#include "shell/menu_start.h"
#include "shell/new_class.h"
#include "shell/overview_window.h"
#include "shell/program.h"
#include "shell/recording_file.h"
#include "shell/screen_message.h"
#include "shell/secret_command.h"
#include "shell/shipped_files.h"

namespace vm {
namespace {

// Every failure before the program runs, and a front end's own, ends so.
int failed(const std::string& why) {
    std::cerr << "velmorante: " << why << "\n";
    return 2;
}

// A command line that is not understood: what is wrong and where the help is.
int misused(const std::string& error) {
    std::cerr << "velmorante: " << error << "\n"
              << filled(_("Try \"{command}\" for the options."), {{"command", "velmorante --help"}}) << "\n";
    return 2;
}

// From the desktop menu (--menu-start), of the class folder the menu start uses, told in a window.
int class_overview(const CommandLine& cl) {
    if (cl.menu_start) return run_class_overview_in_window(*cl.class_overview, shipped_file_folders());
    return run_class_overview(*cl.class_overview, std::cout, std::cerr);
}

// The command line's paths are the caller's: taken whole before --menu-start changes the
// folder a relative path is read in, which is the shared class folder.
void take_paths_whole(CommandLine& cl) {
    if (!cl.headless_options.keys.empty() && cl.headless_options.keys != "-")
        cl.headless_options.keys = std::filesystem::absolute(cl.headless_options.keys).string();
    if (std::optional<std::filesystem::path>& snapshots = cl.headless_options.snapshots; snapshots)
        snapshots = std::filesystem::absolute(*snapshots);
    if (cl.stats) cl.stats = std::filesystem::absolute(*cl.stats);
}

// What the courseware runs with, read in its class folder.
struct Start {
    Settings settings;
    Scaling scaling = Scaling::Sharp;
    std::vector<std::string> refusal;  // the screen that takes the program's place
    std::vector<std::string> notice;   // the screen before the program's main menu
    bool stop = false;                 // ended before any front end, with status 2
};

// Standard error has the English line for scripts, the screen the words for the teacher.
// The practice mode needs no class folder and reads no settings.
Start read_start(const CommandLine& cl) {
    Start start;
    try {
        // The account's own choice of the window's scaling goes before the class folder's and the
        // system's, and holds for a refusal's screen too.
        std::optional<Scaling> own;
        if (!cl.headless)
            if (std::optional<std::filesystem::path> file = personal_settings_file(home_folder()))
                start.scaling = (own = load_personal_settings(*file).scaling).value_or(start.scaling);
        if (cl.menu_start) enter_menu_start_class_folder(shipped_file_folders());
        if (!cl.practice) start.settings = Settings::of_class_folder();
        if (!own) start.scaling = start.settings.scaling().value_or(Scaling::Sharp);
        std::string english;
        if (!cl.practice) start.notice = index_refusal(std::filesystem::current_path(), english);
        if (!start.notice.empty()) failed(english);
    } catch (const UntrustedSettings& e) {  // shown by every front end
        failed(e.what());
        start.refusal = e.screen_lines();
    } catch (const SettingsError& e) {  // shown by the window; the headless runner's scripts read standard error
        failed(e.what());
        start.stop = cl.headless;
        start.refusal = e.screen_lines();
    } catch (const std::exception& e) {
        start.stop = failed(e.what()) != 0;
    }
    return start;
}

std::unique_ptr<Frontend> open_frontend(Display& display, const CommandLine& cl, Scaling scaling,
                                            GifRecording* recording) {
    if (!cl.headless) return open_window_or_terminal(display, scaling, cl.stats, recording);
    auto headless = std::make_unique<HeadlessFrontend>(display, cl.headless_options);
    headless->record_frames(recording);
    return headless;
}

// The practice mode's verniers need the graphics screen, which a terminal has not.
const std::vector<std::string> kPracticeNeedsGraphics = {
    N_("Practising with the vernier"), "",
    N_("Practising needs a graphics screen: start it in a window on the desktop."), "", N_("Press a key.")};

std::vector<std::string> translated(const std::vector<std::string>& lines) {
    std::vector<std::string> said;
    for (const std::string& line : lines) said.push_back(line.empty() ? line : _(line.c_str()));
    return said;
}

// The courseware or its practice mode, in the window, the terminal or the headless runner.
int courseware(CommandLine& cl) {
    take_paths_whole(cl);
    // Opened here, before --menu-start changes the folder.
    std::unique_ptr<GifRecording> recording;
    if (cl.record && !(recording = open_recording(*cl.record, std::cerr))) return 2;
    Start start = read_start(cl);
    if (start.stop) return 2;
    Display display;
    std::unique_ptr<Frontend> frontend;
    try {
        frontend = open_frontend(display, cl, start.scaling, recording.get());
    } catch (const std::exception& e) {
        return failed(e.what());
    }
    // The recording ends with the front end, and is put in place once the program has ended.
    auto ended = [&](int status) {
        frontend.reset();
        if (recording && !finish_recording(*recording, *cl.record, std::cerr)) return 2;
        return status;
    };
    if (cl.practice && !frontend->graphics_capable() && start.refusal.empty())
        start.refusal = translated(kPracticeNeedsGraphics);
    if (!start.refusal.empty()) {
        show_screen_message(display, *frontend, start.refusal);
        return ended(2);
    }
    if (!start.notice.empty())
        if (std::optional<int> end = show_screen_message(display, *frontend, start.notice)) return ended(*end);
    try {
        if (cl.practice) return ended(run_practice(display, *frontend));
        return ended(run_program(display, *frontend, start.settings, shipped_file_folders()));
    } catch (const std::exception& e) {  // a front end's own failure: a bad streamed script, a snapshot folder
        return failed(e.what());
    }
}

}  // namespace
}  // namespace vm

int main(int argc, char** argv) {
    using namespace vm;
    use_the_users_language(catalogue_folder());
    std::string error;
    CommandLine cl = parse_command_line(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!error.empty()) return misused(error);
    if (cl.help) return (std::cout << usage_text()) ? 0 : 1;
    if (cl.new_class) return prepare_class_folder(*cl.new_class, shipped_file_folders(), std::cout, std::cerr);
    if (cl.class_overview) return class_overview(cl);
    if (cl.set_secret) return set_secret(*cl.set_secret, cl.system_settings ? kSystemSettings : kClassFolderSettings);
    return courseware(cl);
}
