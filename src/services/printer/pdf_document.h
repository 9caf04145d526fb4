#pragma once
// A libharu document that frees itself and turns any libharu failure into a
// device fault (code 25), for every PDF the program makes; its text is set
// in the embedded fonts of pdf_fonts.h.
#include <hpdf.h>

#include <string>

namespace vm {

class PdfDocument {
public:
    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    HPDF_Doc get() const { return pdf_; }
    // Throws the device fault when any libharu call so far has failed.
    void check() const;
    // The finished document's bytes.
    std::string bytes();

private:
    bool failed_ = false;
    HPDF_Doc pdf_;
};

}  // namespace vm
