/*
 * Each print call ends in send(), which lays the text out and adds it to job_. end_job() hands
 * job_ to the backend's finish() and lets a failure through, abandon_job() does the same but
 * swallows it, and discard_job() drops job_ without finishing it. Empty job_.bytes mean that no
 * job is open, so ending twice finishes once.
 */
#include "services/printer/printer.h"

#include "services/numbers/number_format.h"

namespace vm {

Printer::Printer(const OperationGate& gate, const PrinterSetting& setting)
    : gate_(gate), backend_(make_printer_backend(setting)) {}

Printer::~Printer() { abandon_job(); }

void Printer::abandon_job() noexcept {
    try {
        if (!job_.bytes.empty()) backend_->finish(job_);
    } catch (...) {  // nobody is left to tell
        backend_->abandon();
    }
    job_ = PrinterJob{};
    column_ = 1;
}

void Printer::discard_job() noexcept {
    backend_->discard();
    job_ = PrinterJob{};
    column_ = 1;
}

void Printer::print(std::string_view text, End end) { send(text, end); }
void Printer::print_number(float value, End end) { send(printed_number(value), end); }
void Printer::print_picture(std::string_view picture, float value, End end) {
    send(format_picture(picture, value), end);
}
void Printer::new_line() { send("", End::Line); }

void Printer::label_job(PrintoutKind kind, std::string_view pupil) {
    job_.label = {kind, without_control_characters(pupil)};
}

std::string without_control_characters(std::string_view text) {
    std::string printable(text);
    for (char& c : printable)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = kShownControl;
    return printable;
}

// The bytes of one print step are laid out from the current column, handed
// over whole, and only then counted as printed.
void Printer::send(std::string_view text, End end) {
    gate_.pass(DeviceOperation::Print);
    std::string bytes;
    int column = column_;
    auto line_end = [&] {
        bytes += "\r\n";
        column = 1;
    };
    std::string printable = text == kFormFeed ? std::string(text) : without_control_characters(text);
    // An item longer than the room left moves whole to a new line: at column 75 six characters
    // still fit, seven do not. Column 81 stands for a full line whose end is still owed, so ending
    // the line there adds no blank one.
    if (column != 1 && static_cast<int>(printable.size()) > kPrinterColumns - column + 1) line_end();
    for (char c : printable) {
        if (column > kPrinterColumns) line_end();  // a full line ends before the next character
        bytes += c;
        ++column;
    }
    if (end == End::Line) line_end();
    backend_->send(bytes);
    job_.bytes += bytes;
    column_ = column;
}

void Printer::end_job() {
    gate_.pass(DeviceOperation::EndJob);
    if (!job_.bytes.empty()) backend_->finish(job_);
    // Reached only when finish() has not thrown; after a failure the bytes and label are still
    // there for another end_job().
    job_ = {};
}

}  // namespace vm
