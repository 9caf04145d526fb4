// velmorante in a web page: the same program as on the desktop. The page
// (page.js) has laid out its files before main starts: the class folder,
// kept in the browser's storage, as the current folder; the shipped files
// and the message catalogues in kShippedFolder; the settings file beside
// the page as the system's settings.
#include <iostream>
#include <string_view>

#include "platform/web/web_frontend.h"
#include "services/screen/translation.h"
#include "shell/program.h"
#include "shell/screen_message.h"

namespace {

constexpr const char* kShippedFolder = "/velmorante";

// `practice`: the page's "?oefenen", the practice mode, which reads no settings.
int run(bool practice) {
    vm::use_the_users_language(std::filesystem::path(kShippedFolder) / "locale");
    vm::Display display;
    vm::WebFrontend frontend(display);
    if (practice) return vm::run_practice(display, frontend);
    vm::Settings settings;
    std::vector<std::string> refusal;  // the screen that takes the program's place
    try {
        settings = vm::Settings::of_class_folder();
    } catch (const vm::SettingsError& e) {  // untrusted or unusable: the teacher reads why on the screen
        std::cerr << "velmorante: " << e.what() << "\n";
        refusal = e.screen_lines();
    }
    if (!refusal.empty()) {
        vm::show_screen_message(display, frontend, refusal);
        return 2;
    }
    return vm::run_program(display, frontend, settings, {kShippedFolder});
}

}  // namespace

int main(int argc, char** argv) {
    int status = 2;
    try {
        status = run(argc > 1 && std::string_view(argv[1]) == "--oefenen");
    } catch (const std::exception& e) {
        std::cerr << "velmorante: " << e.what() << "\n";
    }
    vm::tell_page_program_ended(status);
    return status;
}
