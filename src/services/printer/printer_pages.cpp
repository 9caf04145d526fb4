#include "services/printer/printer_pages.h"

namespace vm {
namespace {

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }

// The printing head over the sheets: where the next character goes.
class Head {
public:
    void print(char c) {
        if (column_ == kPrinterPageColumns) {
            carriage_return();
            line_feed();
        }
        PrinterPage& sheet = pages_.back();
        if (c != ' ') {  // a blank strikes nothing, so what is under it stays
            if (sheet.size() <= line_) sheet.resize(line_ + 1);
            std::string& line = sheet[line_];
            if (line.size() <= static_cast<size_t>(column_)) line.resize(column_ + 1, ' ');
            line[column_] = c;
            printed_ = true;
        }
        ++column_;
    }
    void carriage_return() { column_ = 0; }
    void line_feed() {
        if (++line_ == kPrinterPageLines) form_feed();
    }
    void form_feed() {
        pages_.emplace_back();
        line_ = 0;
        printed_ = false;
    }

    // The sheets, without the last one when it would stay blank.
    std::vector<PrinterPage> sheets() && {
        if (!printed_ && pages_.size() > 1) pages_.pop_back();
        return std::move(pages_);
    }

private:
    std::vector<PrinterPage> pages_ = std::vector<PrinterPage>(1);
    size_t line_ = 0;
    int column_ = 0;
    bool printed_ = false;  // on the current sheet
};

}  // namespace

std::vector<PrinterPage> printer_pages(std::string_view job) {
    Head head;
    for (char c : job) {
        switch (c) {
        case '\r': head.carriage_return(); break;
        case '\n': head.line_feed(); break;
        case '\f': head.form_feed(); break;
        default:
            if (!is_control(static_cast<unsigned char>(c))) head.print(c);
        }
    }
    return std::move(head).sheets();
}

}  // namespace vm
