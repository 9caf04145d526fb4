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

int main(int argc, char** argv) {
    vm::use_the_users_language(vm::catalogue_folder());
    std::string error;
    vm::CommandLine cl = vm::parse_command_line(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!error.empty()) {
        std::cerr << "velmorante: " << error << "\n\n" << vm::usage_text();
        return 2;
    }
    if (cl.help) {
        std::cout << vm::usage_text();
        return 0;
    }
    if (cl.new_class) return vm::prepare_class_folder(*cl.new_class, vm::shipped_file_folders(), std::cout, std::cerr);
    if (cl.class_overview) {
        // From the desktop menu: the overview of the class folder the menu start uses, told in a window.
        if (cl.menu_start) return vm::run_class_overview_in_window(*cl.class_overview, vm::shipped_file_folders());
        return vm::run_class_overview(*cl.class_overview, std::cout, std::cerr);
    }
    if (cl.set_secret)
        return vm::set_secret(*cl.set_secret, cl.system_settings ? vm::kSystemSettings : vm::kClassFolderSettings);
    // The command line's paths are the caller's: taken whole before --menu-start changes the
    // folder a relative path is read in, which is the shared class folder.
    if (!cl.headless_options.keys.empty() && cl.headless_options.keys != "-")
        cl.headless_options.keys = std::filesystem::absolute(cl.headless_options.keys).string();
    if (std::optional<std::filesystem::path>& snapshots = cl.headless_options.snapshots; snapshots)
        snapshots = std::filesystem::absolute(*snapshots);
    if (cl.stats) cl.stats = std::filesystem::absolute(*cl.stats);
    // Opened here, before --menu-start changes the folder.
    std::unique_ptr<vm::GifRecording> recording;
    if (cl.record && !(recording = vm::open_recording(*cl.record, std::cerr))) return 2;
    vm::Settings settings;
    vm::Scaling scaling = vm::Scaling::Sharp;
    std::vector<std::string> refusal;  // the screen that takes the program's place
    // Standard error has the English line for scripts, the screen the words for the teacher.
    // The practice mode needs no class folder and reads no settings.
    try {
        // The account's own choice of the window's scaling goes before the class folder's and the
        // system's, and holds for a refusal's screen too.
        std::optional<vm::Scaling> own;
        if (!cl.headless)
            if (std::optional<std::filesystem::path> file = vm::personal_settings_file(vm::home_folder()))
                scaling = (own = vm::load_personal_settings(*file).scaling).value_or(scaling);
        if (cl.menu_start) vm::enter_menu_start_class_folder(vm::shipped_file_folders());
        if (!cl.practice) settings = vm::Settings::of_class_folder();
        if (!own) scaling = settings.scaling().value_or(vm::Scaling::Sharp);
        std::string english;
        if (!cl.practice) refusal = vm::index_refusal(std::filesystem::current_path(), english);
        if (!refusal.empty()) std::cerr << "velmorante: " << english << "\n";
    } catch (const vm::UntrustedSettings& e) {  // shown by every front end
        std::cerr << "velmorante: " << e.what() << "\n";
        refusal = e.screen_lines();
    } catch (const vm::SettingsError& e) {  // shown by the window; the headless runner's scripts read standard error
        std::cerr << "velmorante: " << e.what() << "\n";
        if (cl.headless) return 2;
        refusal = e.screen_lines();
    } catch (const std::exception& e) {
        std::cerr << "velmorante: " << e.what() << "\n";
        return 2;
    }
    vm::Display display;
    std::unique_ptr<vm::Frontend> frontend;
    try {
        if (cl.headless) {
            auto headless = std::make_unique<vm::HeadlessFrontend>(display, cl.headless_options);
            headless->record_frames(recording.get());
            frontend = std::move(headless);
        } else {
            frontend = vm::open_window_or_terminal(display, scaling, cl.stats, recording.get());
        }
    } catch (const std::exception& e) {
        std::cerr << "velmorante: " << e.what() << "\n";
        return 2;
    }
    // The recording ends with the front end, and is put in place once the program has ended.
    auto ended = [&](int status) {
        frontend.reset();
        if (recording && !vm::finish_recording(*recording, *cl.record, std::cerr)) return 2;
        return status;
    };
    if (!refusal.empty()) {
        vm::show_screen_message(display, *frontend, refusal);
        return ended(2);
    }
    if (cl.practice && !frontend->graphics_capable()) {  // a terminal: the verniers need the graphics screen
        vm::show_screen_message(display, *frontend,
                                {"Oefenen met de nonius", "",
                                 "Het oefenen vraagt een grafisch scherm: start het in een venster op het "
                                 "bureaublad.",
                                 "", "Druk op een toets."});
        return ended(2);
    }
    try {
        if (cl.practice) return ended(vm::run_practice(display, *frontend));
        return ended(vm::run_program(display, *frontend, settings, vm::shipped_file_folders()));
    } catch (const std::exception& e) {  // a front end's own failure: a bad streamed script, a snapshot folder
        std::cerr << "velmorante: " << e.what() << "\n";
        return 2;
    }
}
