/*
 * Wraps a libharu document whose error callback only sets a flag, which check() later turns into
 * the exception, so that nothing is thrown through the C library.
 */
#include "services/printer/pdf_document.h"

#include "services/recovery/basic_error.h"

namespace vm {
namespace {

void on_error(HPDF_STATUS, HPDF_STATUS, void* failed) { *static_cast<bool*>(failed) = true; }

}  // namespace

// failed_ is declared before pdf_, so it is already initialized when HPDF_New is given its
// address.
PdfDocument::PdfDocument() : pdf_(HPDF_New(on_error, &failed_)) {
    if (!pdf_) throw BasicError(kDeviceFault);
    HPDF_UseUTFEncodings(pdf_);  // once for the document: the embedded fonts take UTF-8
}

PdfDocument::~PdfDocument() { HPDF_Free(pdf_); }

void PdfDocument::check() const {
    if (failed_) throw BasicError(kDeviceFault);
}

std::string PdfDocument::bytes() {
    HPDF_SaveToStream(pdf_);
    check();
    std::string bytes(HPDF_GetStreamSize(pdf_), '\0');
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
    HPDF_ReadFromStream(pdf_, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    check();
    bytes.resize(size);
    return bytes;
}

}  // namespace vm
