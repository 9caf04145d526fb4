#include "shell/error_recovery_screen.h"

#include <string>
#include <vector>

#include "services/screen/cp437.h"
#include "services/screen/translation.h"
#include "shell/wrapped_rows.h"

namespace vm {
namespace {

// Retry is bounded by the fault count, Repeat goes by the operation's situation, and TeacherMenu
// goes on after a pause without asking for a key.
enum class Path { Retry, Repeat, TeacherMenu };

struct Message {
    int code;
    const char* before_name;  // with the operation's file name and `after_name` when set
    const char* after_name;
    Path path;
};

// Courseware text, verbatim.
constexpr Message kMessages[] = {
    {24, "Is de printer wel aangesloten of staat deze wel 'on line ?", nullptr, Path::Retry},
    {25, "Is de printer aangesloten ? Ja, kijk dan de computer na.", nullptr, Path::Retry},
    {27, "Er is geen papier in de printer. Voorzie de printer van papier.", nullptr, Path::Retry},
    {52, "Heropenen van de file na het schrijven naar volle diskette. Druk spatie.", nullptr, Path::Repeat},
    {53, "Ik kan het programma : ", " niet vinden. Plaats de goede disk.", Path::Retry},
    {57, "Is de diskette kapot o.i.d. Plaats een reserve.", nullptr, Path::Retry},
    {61, "De disk is vol ! ! !  Plaats een andere geformatteerde diskette in drive A.", nullptr, Path::Repeat},
    {67, "Op de disk staan te veel programma's. Plaats een andere diskette.", nullptr, Path::Retry},
    {70, "Is de disk schrijfbeveiligd ? Verwijder de plakker of andere disk in drive A.", nullptr, Path::Retry},
    {71, "Plaats de werkschijf in drive A of sluit de disk ! !", nullptr, Path::Retry},
    {72, "De diskette of de diskdrive is kapot. Probeer eerst een andere diskette.", nullptr, Path::Retry},
};

// A pupil results file missing in the pupil view: said without the disk hint.
// Courseware text, verbatim.
constexpr Message kMissingPupilFile = {53, "Ik kan het programma ", " niet vinden.", Path::TeacherMenu};

constexpr int kRetriesBeforeGivingUp = 3;
constexpr int kEscapeRow = 17;
constexpr size_t kScreenColumns = 80;
constexpr size_t kDetailRows = 4;  // the last ones of the screen, below the Escape row
constexpr long kReadingPauseSteps = 3000;

const Message* message_for(int code, const Operation& operation) {
    // Tested before the table, whose own row 53 would otherwise answer with the hint about the
    // disk.
    if (code == kFileNotFound && operation.situation == Situation::PupilViewOpening) return &kMissingPupilFile;
    for (const Message& m : kMessages)
        if (m.code == code) return &m;
    return nullptr;
}

// Courseware text, verbatim.
void show_message(TextScreen& screen, int code, const Operation& operation, const Message* message) {
    // A null message means a code without a row: its number and the operation's location are then
    // shown instead.
    if (!message) {
        screen.print("Er is een algemene fout in het programma. Het nummer van de fout is : ", End::Stay);
        screen.print_number(static_cast<float>(code), End::Line);
        screen.locate(4, 20);
        screen.print("regelnummer : ", End::Stay);
        screen.print_number(static_cast<float>(operation.location), End::Line);
    } else if (message->after_name) {
        screen.print(std::string(message->before_name) + operation.file_name + message->after_name);
    } else {
        screen.print(message->before_name);
    }
}

// Courseware text, verbatim.
void ask_for_the_space_bar(Services& sv) {
    sv.screen.locate(15, 1);
    sv.screen.print("Druk op de spatie om het nog een keer te proberen.");
}

bool is_printer_error(int code) { return code == kDeviceTimeout || code == kDeviceFault || code == kOutOfPaper; }

// Which device or file failed and how, on the bottom rows: as many of them
// as it needs, up to four (who holds a file and the mend need three), so
// that the screen never scrolls.
void show_detail(TextScreen& screen, const std::string& detail) {
    std::string text = utf8_to_cp437(detail);
    if (text.empty()) return;
    // Broken between words; the screen's last cell stays empty.
    std::vector<std::string> rows = wrapped_rows(text, kScreenColumns - 1);
    if (rows.size() > kDetailRows) rows.resize(kDetailRows);
    const int count = static_cast<int>(rows.size());
    for (int row = 0; row < count; ++row) {
        screen.locate(kTextRows - count + 1 + row, 1);
        screen.print(rows[static_cast<size_t>(row)], End::Stay);
    }
}

}  // namespace

Continuation recover_from_error(Services& sv, ProgramState& state, const BasicError& error, const Operation& operation) {
    const int code = error.code();
    TextScreen& screen = sv.screen;
    screen.set_mode(kTextMode);
    screen.set_width(80);
    screen.key_off();
    screen.set_colours(cga::kBrown, cga::kBlack);
    screen.set_viewport(1, 25);
    screen.clear();
    screen.locate(3, 1);
    ++state.fault_count;
    const Message* message = message_for(code, operation);
    show_message(screen, code, operation, message);
    show_detail(screen, error.detail());

    switch (message ? message->path : Path::Retry) {
    case Path::Retry:
        ask_for_the_space_bar(sv);
        if (is_printer_error(code)) {
            screen.locate(kEscapeRow, 1);
            screen.print(utf8_to_cp437(_("Esc: give up this printout and go back to the menu.")));
            if (!sv.keyboard.space_bar_or_escape_wait()) {
                // Nothing of it is printed, and the count of faults starts again as when the retries run out.
                state.fault_count = 0;
                sv.files.abandon();
                sv.printer.discard_job();
                return Continuation::GiveUpPrintout;
            }
        } else {
            sv.keyboard.space_bar_wait();
        }
        if (state.fault_count > kRetriesBeforeGivingUp) {
            state.fault_count = 0;
            // Whatever was open is given up with the work: a lock on the
            // pupil index must not keep other PCs waiting, and half a
            // printout must not run into the next one.
            sv.files.abandon();
            sv.printer.abandon_job();
            return Continuation::MainMenu;
        }
        screen.clear();
        return Continuation::Retry;
    case Path::Repeat:
        ask_for_the_space_bar(sv);
        sv.keyboard.space_bar_wait();
        if (operation.situation == Situation::Saving) return Continuation::RestartSaving;
        if (operation.situation == Situation::ReferenceWriting) return Continuation::RestartWriting;
        return Continuation::ContinueAfter;
    case Path::TeacherMenu:
        sv.files.abandon();  // all files closed: only a file read from was open
        sv.clock.counted_pause(kReadingPauseSteps);
        return Continuation::TeacherMenu;
    }
    return Continuation::MainMenu;
}

}  // namespace vm
