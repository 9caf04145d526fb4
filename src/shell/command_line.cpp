/*
 * Turns the program's arguments into a CommandLine and composes the help text. parse_command_line
 * goes over the arguments once, left to right, and only then checks which options may go together,
 * so they can be typed in any order. An unknown option, a missing value or a bad clock ends the
 * parse at once with a partly filled result. The combination checks all run, and each failing one
 * overwrites `error`, so the user reads the last. `error` is never cleared here: a caller passes
 * it in empty and looks at it before using the result.
 */
#include "shell/command_line.h"

#include <cctype>
#include <cstdlib>

#include "services/printer/printer_setting.h"
#include "services/screen/translation.h"

namespace vm {

namespace {

// The help in parts, each a text of the catalogue: a translator keeps the
// columns of each part, and a part that changes leaves the others translated.
constexpr const char* kUsageParts[] = {
    N_("Usage: velmorante [--menu-start] [--stats FILE] [--record FILE.gif]\n"
       "       velmorante [--menu-start] --headless [--keys FILE|-] [--snapshots DIR] [--clock SECONDS]\n"
       "                  [--no-graphics] [--record FILE.gif]\n"
       "       velmorante --oefenen [--headless [--keys FILE|-] [--snapshots DIR] [--clock SECONDS]]\n"
       "       velmorante (--set-teacher-code | --set-teacher-access-name) [--system]\n"
       "       velmorante --new-class DIR [--group GROUP]\n"
       "       velmorante --class-overview [DIR] [--open]\n"
       "       velmorante --menu-start --class-overview [--open]\n"
       "       velmorante --help\n"),
    N_("\n"
       "Without options the courseware runs full-screen in a window, with its data files\n"
       "in the current folder. Started from the desktop menu (--menu-start) it runs in\n"
       "the class folder that class_folder names in your own settings file, or else in\n"
       "the system's; without either in ~/Velmorante, which it makes on its first start\n"
       "with the shipped reference values.\n"),
    N_("\n"
       "The caliper picture VELMORLO.BIN is read from the installed courseware when the\n"
       "current folder has none.\n"),
    N_("\n"
       "Its settings are read from /etc/velmorante/velmorante.ini, for every class folder\n"
       "of this PC, and from velmorante.ini in the current folder, whose keys override the\n"
       "system's one by one: lines \"key = value\", and comment lines starting with \"#\".\n"
       "The keys:\n"),
    N_("  teacher_code         closes the results screens (default KOLBA)\n"
       "  teacher_access_name  the pupil name that opens the teacher menu (default VORK)\n"
       "                       both are stored as password hashes: set them with the options\n"
       "                       below, since every pupil can know the defaults\n"),
    N_("  printer              spool:FOLDER writes each printout as a file in FOLDER (default\n"
       "                       {default_printer}); cups:QUEUE hands each printout to that CUPS\n"
       "                       queue, cups to the CUPS default destination; command:COMMAND\n"
       "                       hands each printout to COMMAND on its standard input\n"
       "  printer_format       what CUPS or COMMAND is given: pdf (default) or text; a spool\n"
       "                       folder gets both, each printout as job-NNNNNN.prn and as a PDF\n"
       "                       named by date, time, kind and pupil\n"),
    N_("  class_folder         the class folder of --menu-start, set in the system's file or\n"
       "                       in your own (below), never in a class folder's: by its full\n"
       "                       path (class_folder = /mnt/school/klas3b) or in the home\n"
       "                       folder (class_folder = ~/klassen/3b)\n"),
    N_("  scaling              how the window draws the screen's pixels: sharp (default) draws\n"
       "                       every pixel the same size, only its edges blended; integer\n"
       "                       the same whole number of screen pixels each, with wider black\n"
       "                       bars; nearest without blending, pixels a screen pixel wider or\n"
       "                       narrower than others\n"),
    N_("\n"
       "A settings file is used only when no pupil can have written or replaced it: it\n"
       "belongs to root or to the class folder's owner and only its owner may write it, in\n"
       "a folder (and folders above it) that only its owner may write in or that is sticky\n"
       "(chmod +t, for a folder the pupils save their results in). The system's file and\n"
       "folder are root's. Any other settings file stops the courseware, saying why.\n"),
    N_("\n"
       "Your own settings file, $XDG_CONFIG_HOME/velmorante/velmorante.ini (by default\n"
       "~/.config/velmorante/velmorante.ini), holds your personal choices alone:\n"
       "class_folder, which goes before the system's, and scaling, which goes before the\n"
       "class folder's and the system's.\n"
       "The codes and the printer are never taken from it.\n"
       "\n"),
    N_("  --menu-start     run in the class folder of a start from the desktop menu (see\n"
       "                   above), whatever the current folder\n"),
    N_("  --oefenen        practise reading and setting verniers of 1/10, 1/20 and 1/50 mm, with\n"
       "                   or without a zero error, in any folder: it reads no settings and\n"
       "                   writes nothing\n"),
    N_("  --stats FILE     write what the window does to FILE as it happens, one event a line\n"
       "                   (times in microseconds of the monotonic clock): \"frame T\" for every\n"
       "                   frame presented, \"step T\" for every new clock step read, \"taken N\n"
       "                   CHARACTER SCAN ARRIVED T\" for key N taken, \"shown N T\" for the\n"
       "                   first frame that shows what key N did\n"),
    N_("  --record FILE.gif\n"
       "                   write every frame shown, with its duration, to FILE.gif as an\n"
       "                   animated GIF (in the window in real time, in the headless runner\n"
       "                   in virtual time); the file is put in place whole when the program\n"
       "                   ends\n"),
    N_("  --headless       run without a window: keys from a key script, virtual time\n"
       "  --keys FILE|-    the key script (\"-\": standard input, read as it arrives)\n"
       "  --snapshots DIR  the folder for <snap NAME> snapshots (created when missing)\n"
       "  --clock SECONDS  the virtual clock's start, in seconds since midnight (default 0)\n"
       "  --no-graphics    a display that cannot show graphics (the display warning runs)\n"),
    N_("                   In a key script <mouse X Y> moves the mouse to pixel X, Y\n"
       "                   of the picture (x 0-639, or 0-319 in the 320 x 200 mode;\n"
       "                   y 0-199); <press>, <release> and <click> work its left\n"
       "                   button where it is, or at X, Y with <press X Y>,\n"
       "                   <release X Y> and <click X Y>\n"),
    N_("  --set-teacher-code\n"
       "                   ask for a new teacher code (1 to 10 letters) twice, unseen, and\n"
       "                   store its hash in velmorante.ini in the current folder (as the\n"
       "                   folder's owner or root)\n"
       "  --set-teacher-access-name\n"
       "                   the same for the teacher access name (1 to 15 letters or [ ] ^ _ `)\n"
       "  --system         with either: store it in /etc/velmorante/velmorante.ini instead, for\n"
       "                   every class folder of this PC (as root)\n"),
    N_("  --new-class DIR  make DIR a class folder: create it, copy the installed reference\n"
       "                   values file MEETGEGE.VES into it (never over one that is there),\n"
       "                   and tell what to do next\n"
       "  --group GROUP    with --new-class: share DIR with GROUP (a name or number), the\n"
       "                   group of the pupils' accounts and yours. DIR becomes yours and\n"
       "                   GROUP's with mode 3775 (setgid: what is made in it gets GROUP;\n"
       "                   sticky: only you may remove or replace your files), MEETGEGE.VES\n"
       "                   and a velmorante.ini of comments on the settings get mode 0644;\n"
       "                   an existing folder is adjusted and keeps every file\n"),
    N_("  --class-overview [DIR]\n"
       "                   the class overview of DIR (default: the current folder): every\n"
       "                   pupil's latest marks, the measures the class gets wrong and the\n"
       "                   reference values to check, written into DIR/overzicht as a PDF,\n"
       "                   a spreadsheet (XLSX) and two CSV files, named by the minute;\n"
       "                   with --menu-start, of the class folder of the desktop menu\n"
       "  --open           with --class-overview: open the PDF with the desktop's viewer\n"),
    N_("  --help           this text\n"),
};

// A message in the user's language, with the option it is about.
std::string said(const char* english, const std::string& option = "") {
    // The text is translated first and the option put in afterwards, so the catalogue holds one
    // entry with {option} in it for every option that shares the message. Callers mark their
    // literals with N_, which leaves them in English until they get here.
    return filled(_(english), {{"option", option}});
}

// A recording never takes the place of a data file by a slip of the hand.
bool is_gif_name(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // The cast matters: std::tolower is undefined for a negative char, which a byte of a non-ASCII
    // name can be. Lower case lets OUT.GIF pass as well as out.gif.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A file called just ".gif" is refused: std::filesystem sees a hidden file's name there, with
    // no extension.
    return extension == ".gif" && path.stem() != "";
}

}  // namespace

std::string usage_text() {
    std::string text;
    // Each part is looked up with {default_printer} still in it, because that is the text the
    // catalogue knows; filling it in first would make the lookup miss. The default thus comes from
    // the printer code instead of being repeated in the help.
    for (const char* part : kUsageParts) text += filled(_(part), {{"default_printer", default_printer_text()}});
    return text;
}

CommandLine parse_command_line(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    // Remembers that an option for the headless runner was given. --headless itself may come
    // later, so this can be judged only after the loop.
    bool headless_option = false;
    // --group and --open are kept apart until the end, since each may be typed before the option
    // whose request it belongs to.
    std::optional<std::string> group;
    bool open = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the current option and moves `i` past it, so that the loop does
        // not read it as an option. It accepts whatever stands there, "-" included, which --keys
        // needs for standard input. At the end of the arguments it sets `error` and gives nothing,
        // and its callers then return at once.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = said(N_("{option} needs a value"), a);
                return std::nullopt;
            }
            return args[++i];
        };
        // Parsing goes on after this, so a mistake elsewhere on the line still sets `error` with
        // `help` already true.
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == kTeacherCode.option || a == kTeacherAccessName.option) {
            // Points at one of two shared constants, so nothing has to be freed. With both options
            // given, the later one wins.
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
            // The group stays empty here and is filled in after the loop.
            cl.new_class = ClassFolderRequest{*v, {}};
        } else if (a == "--group") {
            group = value();
            if (!group) return cl;
        } else if (a == "--class-overview") {
            // A fresh request each time: a second --class-overview drops the folder of the first.
            // This is also why --open is not written into it straight away.
            cl.class_overview = ClassOverviewRequest{};
            // The folder is optional, so the next argument is taken only when it does not start
            // with "--". In "--class-overview --open" the folder keeps its default; in
            // "--class-overview klas3b --open" it becomes klas3b and `i` skips it.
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
            // Sets both flags: the display choice itself, and the note that --headless is
            // required.
            cl.headless_options.no_graphics = headless_option = true;
        } else if (a == "--keys" || a == "--snapshots" || a == "--clock") {
            auto v = value();
            if (!v) return cl;
            // The three options share the fetching of a value and the need for --headless; the
            // tests below then sort out which one it was.
            headless_option = true;
            if (a == "--keys") cl.headless_options.keys = *v;
            if (a == "--snapshots") cl.headless_options.snapshots = *v;
            if (a == "--clock") {
                char* end = nullptr;
                double s = std::strtod(v->c_str(), &end);
                // Three ways to fail. An empty text would otherwise pass as 0, since strtod then
                // stops right at the terminator. "12x" leaves `end` at the "x". The range is
                // written as a negated "inside" test so that "nan", for which both comparisons are
                // false, is refused as well. 86399.5 is accepted, 86400 is not.
                if (v->empty() || *end != '\0' || !(s >= 0 && s < 86400)) {
                    error = said(N_("--clock needs seconds since midnight, from 0 to below 86400"));
                    return cl;
                }
                cl.headless_options.clock_seconds = s;
            }
        } else {
            // A stray word without dashes ends up here too, as no option takes it as its value.
            error = said(N_("unknown option {option}"), a);
            return cl;
        }
    }
    // From here on the checks look at the whole line and do not return. With "--keys k --open"
    // this one sets `error` first, and the check of --open further down replaces it.
    if (headless_option && !cl.headless) error = said(N_("--keys, --snapshots, --clock and --no-graphics need --headless"));
    if (cl.system_settings && !cl.set_secret)
        error = said(N_("--system goes with --set-teacher-code or --set-teacher-access-name"));
    // Two options can lead here, so the message names the one that was typed, taken from the
    // secret's own description.
    if (cl.set_secret && cl.headless)
        error = said(N_("{option} runs without --headless"), std::string(cl.set_secret->option));
    // --stats beside --class-overview or --oefenen is refused further down, with the message of
    // that option.
    if (cl.stats && (cl.headless || cl.set_secret || cl.new_class))
        error = said(N_("--stats is for the window, without other options"));
    if (cl.record && (cl.set_secret || cl.new_class || cl.class_overview))
        error = said(N_("--record goes with the window or --headless"));
    // Comes after the check of what --record goes with, so "--new-class klas3b --record out.txt"
    // is answered with the file name's fault.
    if (cl.record && !is_gif_name(*cl.record)) error = said(N_("--record needs a file name ending in .gif"));
    if (cl.new_class && (cl.headless || cl.set_secret)) error = said(N_("--new-class runs on its own"));
    // A group without a folder to share has no request to be stored in, so it is refused instead
    // of being dropped silently.
    if (group && !cl.new_class) error = said(N_("--group goes with --new-class"));
    // The overview with --record is left to the check above, and with --menu-start to the next
    // ones, because that pair is allowed.
    if (cl.class_overview && (cl.headless || cl.set_secret || cl.new_class || cl.stats))
        error = said(N_("--class-overview runs on its own"));
    if (open && !cl.class_overview) error = said(N_("--open goes with --class-overview"));
    // Both options would choose the folder. Any folder other than "." counts as a DIR given, so a
    // "." typed by hand passes and the desktop menu's folder is still the one meant.
    if (cl.menu_start && cl.class_overview && cl.class_overview->class_folder != ".")
        error = said(N_("--menu-start chooses the class folder of --class-overview: give no DIR"));
    // --class-overview is absent from this test on purpose: it may go with --menu-start as long as
    // no DIR is given.
    if (cl.menu_start && (cl.set_secret || cl.new_class))
        error = said(N_("--menu-start runs the courseware, with --headless or --stats alone"));
    // Practice reads no settings and works in any folder, so the options that choose a class
    // folder or change what is stored there have no meaning beside it.
    if (cl.practice && (cl.menu_start || cl.set_secret || cl.new_class || cl.class_overview || cl.stats))
        error = said(N_("--oefenen runs on its own, or with --headless"));
    // Now that the loop is over, the request exists whatever the order typed: "--open
    // --class-overview" and "--class-overview --open" give the same result. The test of the
    // optional is needed, because a failed check above does not stop the code from getting here.
    if (open && cl.class_overview) cl.class_overview->open = true;
    // The same for the group: "--group klas3b --new-class DIR" works as well as the other order.
    // Without --group the request's group stays empty, which means a folder that is not shared.
    if (group && cl.new_class) cl.new_class->group = group;
    return cl;
}

}  // namespace vm
