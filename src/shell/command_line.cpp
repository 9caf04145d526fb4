/*
 * Lays out the help from one table and turns the program's arguments into a CommandLine. The
 * parser first reads the options from left to right, in whatever order they come, and stops at the
 * first one it cannot read; only then does it check which options go together, since a partner may
 * come later. Problems are reported through the caller's error string, which is written only when
 * something is wrong, so it should be empty on entry and looked at before the result is used.
 */
#include "shell/command_line.h"

#include <cctype>
#include <cstdlib>

#include "services/printer/printer_setting.h"
#include "services/screen/translation.h"
#include "services/settings/setting_keys.h"

namespace vm {

namespace {

// The help as blocks, each text one of the catalogue, laid out in 80 columns
// whatever its translation's length: the synopsis as it stands, paragraphs,
// options under their lead, and the settings' keys from their table.
struct HelpBlock {
    const char* lead;  // an option, or nullptr
    // nullptr only in the block of the settings' keys, whose text usage_text builds itself.
    const char* text;
    int column;  // where the text starts, or one of the two below
    bool blank_before;
};
// Both marks are negative, so neither can be mistaken for a real column, which counts from 0.
constexpr int kPreformatted = -1;
constexpr int kKeysColumn = -2;  // the settings' keys
constexpr size_t kHelpWidth = 80;
constexpr HangingLayout kHelpKeys{"  ", 21, kHelpWidth};

// The blocks are printed in this order. N_ only marks a text for the catalogue, as a constant
// table cannot translate; usage_text translates it with _ when the help is asked for, so a new
// text needs its N_ here to be found.
constexpr HelpBlock kHelp[] = {
    {nullptr, N_("Usage: velmorante [--menu-start] [--stats FILE] [--record FILE.gif]\n"
       "       velmorante [--menu-start] --headless [--keys FILE|-] [--snapshots DIR]\n"
       "                  [--clock SECONDS] [--no-graphics] [--record FILE.gif]\n"
       "       velmorante --oefenen [--headless [--keys FILE|-] [--snapshots DIR]\n"
       "                  [--clock SECONDS]]\n"
       "       velmorante (--set-teacher-code | --set-teacher-access-name) [--system]\n"
       "       velmorante --new-class DIR [--group GROUP]\n"
       "       velmorante --class-overview [DIR|URL] [--open]\n"
       "       velmorante --menu-start --class-overview [--open]\n"
       "       velmorante --help\n"), kPreformatted, false},
    {nullptr, N_("Without options the courseware runs full-screen in a window, with its data files in the "
        "current folder. Started from the desktop menu (--menu-start) it runs in the class "
        "folder that class_folder names in your own settings file, or else in the system's; "
        "without either in ~/Velmorante, which it makes on its first start with the shipped "
        "reference values."), 0, true},
    {nullptr, N_("The caliper picture VELMORLO.BIN is read from the installed courseware when the current "
        "folder has none."), 0, true},
    {nullptr, N_("Its settings are read from /etc/velmorante/velmorante.ini, for every class folder of "
        "this PC, and from velmorante.ini in the current folder, whose keys override the "
        "system's one by one: lines \"key = value\", and comment lines starting with \"#\". The keys:"), 0, true},
    {nullptr, nullptr, kKeysColumn, true},
    {nullptr, N_("A settings file is used only when no pupil can have written or replaced it: it belongs "
        "to root or to the class folder's owner and only its owner may write it, in a folder "
        "(and folders above it) that only its owner may write in or that is sticky (chmod +t, "
        "for a folder the pupils save their results in). The system's file and folder are "
        "root's. Any other settings file stops the courseware, saying why."), 0, true},
    {nullptr, N_("Your own settings file, $XDG_CONFIG_HOME/velmorante/velmorante.ini (by default "
        "~/.config/velmorante/velmorante.ini), holds your personal choices alone: class_folder, "
        "which goes before the system's, and scaling, which goes before the class folder's and "
        "the system's. The codes and the printer are never taken from it."), 0, true},
    {N_("--menu-start"), N_("run in the class folder of a start from the desktop menu (see above), whatever the "
        "current folder"), 19, true},
    {N_("--oefenen"), N_("practise reading and setting verniers of 1/10, 1/20 and 1/50 mm, with or without a zero "
        "error, in any folder: it reads no settings and writes nothing"), 19, false},
    {N_("--stats FILE"), N_("write what the window does to FILE as it happens, one event a line (times in "
        "microseconds of the monotonic clock): \"frame T\" for every frame presented, \"step T\" for "
        "every new clock step read, \"taken N CHARACTER SCAN ARRIVED T\" for key N taken, \"shown N "
        "T\" for the first frame that shows what key N did"), 19, false},
    {N_("--record FILE.gif"), N_("write every frame shown, with its duration, to FILE.gif as an animated GIF (in the "
        "window in real time, in the headless runner in virtual time); the file is put in place "
        "whole when the program ends"), 19, false},
    {N_("--headless"), N_("run without a window: keys from a key script, virtual time"), 19, false},
    {N_("--keys FILE|-"), N_("the key script (\"-\": standard input, read as it arrives)"), 19, false},
    {N_("--snapshots DIR"), N_("the folder for <snap NAME> snapshots (created when missing)"), 19, false},
    {N_("--clock SECONDS"), N_("the virtual clock's start, in seconds since midnight (default 0)"), 19, false},
    {N_("--no-graphics"), N_("a display that cannot show graphics (the display warning runs)"), 19, false},
    {nullptr, N_("In a key script <mouse X Y> moves the mouse to pixel X, Y of the picture (x 0-639, or "
        "0-319 in the 320 x 200 mode; y 0-199); <press>, <release> and <click> work its left "
        "button where it is, or at X, Y with <press X Y>, <release X Y> and <click X Y>"), 19, false},
    {N_("--set-teacher-code"), N_("ask for a new teacher code (1 to 10 letters) twice, unseen, and store its hash in "
        "velmorante.ini in the current folder (as the folder's owner or root)"), 19, false},
    {N_("--set-teacher-access-name"), N_("the same for the teacher access name (1 to 15 letters or [ ] ^ _ `)"), 19, false},
    {N_("--system"), N_("with either: store it in /etc/velmorante/velmorante.ini instead, for every class folder "
        "of this PC (as root)"), 19, false},
    {N_("--new-class DIR"), N_("make DIR a class folder: create it, copy the installed reference values file "
        "MEETGEGE.VES into it (never over one that is there), and tell what to do next"), 19, false},
    {N_("--group GROUP"), N_("with --new-class: share DIR with GROUP (a name or number), the group of the pupils' "
        "accounts and yours. DIR becomes yours and GROUP's with mode 3775 (setgid: what is made "
        "in it gets GROUP; sticky: only you may remove or replace your files), MEETGEGE.VES and "
        "a velmorante.ini of comments on the settings get mode 0644; an existing folder is "
        "adjusted and keeps every file"), 19, false},
    {N_("--class-overview [DIR]"), N_("the class overview of DIR (default: the current folder): every pupil's latest marks, "
        "the measures the class gets wrong and the reference values to check, written into "
        "DIR/overzicht as a PDF, a spreadsheet (XLSX) and two CSV files, named by the minute; "
        "with --menu-start, of the class folder of the desktop menu; of a URL (http:// or "
        "https://), of that class folder on a WebDAV server, written into ./overzicht, the "
        "login from ~/.netrc or asked for on the terminal"), 19, false},
    {N_("--open"), N_("with --class-overview: open the PDF with the desktop's viewer"), 19, false},
    {N_("--help"), N_("this text"), 19, false},
};

// A message in the user's language, with the option it is about.
std::string said(const char* english, const std::string& option = "") {
    // Callers pass the English text marked with N_, and it is translated here, before the option
    // is filled in: "unknown option {option}" with "--foo" becomes "unknown option --foo".
    // Translating after filling would look up a text the catalogue does not hold.
    return filled(_(english), {{"option", option}});
}

// A recording never takes the place of a data file by a slip of the hand.
bool is_gif_name(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // "FILM.GIF" is accepted like "film.gif". The cast to unsigned char is needed because tolower
    // is undefined for the negative values that a plain char may give for bytes outside ASCII.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A file called just ".gif" is refused, since std::filesystem takes a leading dot as part of
    // the stem and finds no extension.
    return extension == ".gif" && path.stem() != "";
}

}  // namespace

std::string usage_text() {
    std::string text;
    for (const HelpBlock& block : kHelp) {
        if (block.blank_before) text += "\n";
        // The two marks must be picked out before the last branch, where the column is cast to
        // size_t and a negative one would become a huge number.
        if (block.column == kPreformatted)
            text += _(block.text);
        else if (block.column == kKeysColumn)
            text += explained_keys(kClassFolderFile | kSystemFile | kPersonalFile, kHelpKeys);
        else
            text += hanging_text(block.lead ? "  " + std::string(_(block.lead)) : "", _(block.text),
                                 {"", static_cast<size_t>(block.column), kHelpWidth});
    }
    return text;
}

CommandLine parse_command_line(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    // Set by each option that needs --headless. The check waits until after the loop, so that
    // "--keys FILE --headless" works as well as the other order.
    bool headless_option = false;
    // Kept aside because --group may come before the --new-class it belongs to; it is joined to
    // the request at the end, as is --open to the overview.
    std::optional<std::string> group;
    bool open = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // This reference stays on the option itself when value() moves i on, so the comparisons
        // after a call to value() still see the option's name.
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so "--keys -" works, but "--stats
        // --open" makes "--open" the file name. Moving the loop's own i keeps the value from being
        // read as an option afterwards. When it returns nullopt the error is already set, and the
        // caller only has to return.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = said(N_("{option} needs a value"), a);
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == kTeacherCode.option || a == kTeacherAccessName.option) {
            cl.set_secret = a == kTeacherCode.option ? &kTeacherCode : &kTeacherAccessName;
        } else if (a == "--menu-start") {
            cl.menu_start = true;
        } else if (a == "--oefenen") {
            cl.practice = true;
        } else if (a == "--system") {
            cl.system_settings = true;
        } else if (a == "--new-class") {
            auto v = value();
            if (!v) return cl;
            cl.new_class = ClassFolderRequest{*v, {}};
        } else if (a == "--group") {
            group = value();
            if (!group) return cl;
        } else if (a == "--class-overview") {
            cl.class_overview = ClassOverviewRequest{};
            // The folder is optional, so the next argument is taken only when it does not begin
            // with "--": "--class-overview klas3 --open" takes klas3, "--class-overview --open"
            // keeps the default. A folder whose name begins so can be given as "./--name".
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) cl.class_overview->class_folder = args[++i];
        } else if (a == "--open") {
            open = true;
        } else if (a == "--stats") {
            auto v = value();
            if (!v) return cl;
            cl.stats = *v;
        } else if (a == "--record") {
            auto v = value();
            if (!v) return cl;
            cl.record = *v;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--no-graphics") {
            cl.headless_options.no_graphics = headless_option = true;
        } else if (a == "--keys" || a == "--snapshots" || a == "--clock") {
            auto v = value();
            if (!v) return cl;
            headless_option = true;
            if (a == "--keys") cl.headless_options.keys = *v;
            if (a == "--snapshots") cl.headless_options.snapshots = *v;
            if (a == "--clock") {
                char* end = nullptr;
                double s = std::strtod(v->c_str(), &end);
                // An empty value needs its own test, because strtod then leaves end on the closing
                // null just as after a good number. Text after the number, as in "12x", leaves end
                // on the "x". The range is tested by negation so that "nan", which strtod accepts,
                // is refused too; 86400 is 24 * 60 * 60, so 86399.5 passes and 86400 does not.
                if (v->empty() || *end != '\0' || !(s >= 0 && s < 86400)) {
                    error = said(N_("--clock needs seconds since midnight, from 0 to below 86400"));
                    return cl;
                }
                cl.headless_options.clock_seconds = s;
            }
        } else {
            // A bare word that no option took as its value ends up here as well: there are no
            // positional arguments.
            error = said(N_("unknown option {option}"), a);
            return cl;
        }
    }
    // From here on every check runs and a later one overwrites the error of an earlier one, so the
    // last that fails is the one reported: "--keys FILE --system" speaks of --system. The order of
    // the checks thus decides which message the user sees.
    if (headless_option && !cl.headless) error = said(N_("--keys, --snapshots, --clock and --no-graphics need --headless"));
    if (cl.system_settings && !cl.set_secret)
        error = said(N_("--system goes with --set-teacher-code or --set-teacher-access-name"));
    if (cl.set_secret && cl.headless)
        error = said(N_("{option} runs without --headless"), std::string(cl.set_secret->option));
    // --stats together with --class-overview or --oefenen is caught by the checks of those two
    // further down, with their own messages.
    if (cl.stats && (cl.headless || cl.set_secret || cl.new_class))
        error = said(N_("--stats is for the window, without other options"));
    if (cl.record && (cl.set_secret || cl.new_class || cl.class_overview))
        error = said(N_("--record goes with the window or --headless"));
    if (cl.record && !is_gif_name(*cl.record)) error = said(N_("--record needs a file name ending in .gif"));
    if (cl.new_class && (cl.headless || cl.set_secret)) error = said(N_("--new-class runs on its own"));
    if (group && !cl.new_class) error = said(N_("--group goes with --new-class"));
    if (cl.class_overview && (cl.headless || cl.set_secret || cl.new_class || cl.stats))
        error = said(N_("--class-overview runs on its own"));
    if (open && !cl.class_overview) error = said(N_("--open goes with --class-overview"));
    // Both would name the class folder. Only a folder other than "." is refused, so a "." written
    // out passes.
    if (cl.menu_start && cl.class_overview && cl.class_overview->class_folder != ".")
        error = said(N_("--menu-start chooses the class folder of --class-overview: give no DIR"));
    if (cl.menu_start && (cl.set_secret || cl.new_class))
        error = said(N_("--menu-start runs the courseware, with --headless or --stats alone"));
    // --headless is left out of this list on purpose of the rule: practice may run from a key
    // script too.
    if (cl.practice && (cl.menu_start || cl.set_secret || cl.new_class || cl.class_overview || cl.stats))
        error = said(N_("--oefenen runs on its own, or with --headless"));
    // The checks above set the error but do not return, so a stray --open or --group still gets
    // here; without the second test an empty optional would be dereferenced.
    if (open && cl.class_overview) cl.class_overview->open = true;
    if (group && cl.new_class) cl.new_class->group = group;
    // Returned filled in even when a check failed, so the result alone does not tell whether the
    // command line was valid.
    return cl;
}

}  // namespace vm
