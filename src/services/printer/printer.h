#pragma once
// The printer as the courseware sees it: an 80-column device printed on with
// the screen's rules (the standard number form, pictures, and an item that
// does not fit in the rest of the line starting a new line), each ended line
// sent as carriage return + line feed, and the form feed starting a page.
//
// What is printed between two end_job() calls is one job: one printout. A
// print step that fails raises its run-time error and leaves the job as it
// was, so that repeating the step continues the job without loss or repeat.
// Besides its text, each job is made into a PDF (see the backends).
//
// The printer's control codes are the printer service's own: the line end
// it sends and a form feed printed on its own. A control character inside a
// text (a name from a hand-made index: ESC, BEL, NUL, CR LF, form feed) is
// printed as "?", as the program's terminal texts show one, so that no data
// can forge a line or a page or set the printer into a mode. The glyphs
// code page 437 shows for these codes on the screen are themselves control
// bytes to a printer and to a text queue, so no other stand-in is safe.
#include <memory>
#include <string>
#include <string_view>

#include "services/recovery/operation_gate.h"
#include "services/screen/print_end.h"
#include "services/printer/printer_backend.h"
#include "services/printer/printer_setting.h"

namespace vm {

inline constexpr std::string_view kFormFeed = "\f";
inline constexpr int kPrinterColumns = 80;
inline constexpr char kShownControl = '?';

// `text` with every control character (0-31, 127) as kShownControl.
std::string without_control_characters(std::string_view text);

class Printer {
public:
    Printer(const OperationGate& gate, const PrinterSetting& setting);
    // A job left unfinished is ended here; a failure then can no longer be reported.
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // `text` exactly kFormFeed is the page end; other texts are without_control_characters().
    void print(std::string_view text, End end = End::Line);
    void print_number(float value, End end = End::Stay);
    void print_picture(std::string_view picture, float value, End end = End::Stay);
    void new_line();
    // Says what the current printout is, for the names of the files made of
    // it; the printed bytes stay as they are. Without it a printout is of
    // the kind Other. It holds until the job ends.
    void label_job(PrintoutKind kind, std::string_view pupil = "");
    // The printout is complete: it goes to its destination. Nothing printed
    // since the last end is no job.
    void end_job();
    // Ends an unfinished printout as it stands, for work that is given up:
    // what was printed goes out as a job of its own instead of running into
    // the next printout. Nothing can fail.
    void abandon_job() noexcept;
    // Drops an unfinished printout the user gave up: nothing of it is
    // printed, and the next printout starts afresh.
    void discard_job() noexcept;

private:
    void send(std::string_view text, End end);

    const OperationGate& gate_;
    std::unique_ptr<PrinterBackend> backend_;
    PrinterJob job_;  // every byte of the current job so far, and its label
    int column_ = 1;
};

}  // namespace vm
