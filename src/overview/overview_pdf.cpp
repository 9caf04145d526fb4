/*
 * Builds one document from start to finish: the page functions append to it in call order, which
 * is the order of the printed pages, and the bytes are taken last.
 */
#include "overview/overview_pdf.h"

#include "services/printer/pdf_document.h"

namespace vm {

std::string overview_pdf(const ClassFigures& figures, const OverviewHeading& heading) {
    PdfDocument document;
    HPDF_Doc pdf = document.get();
    // Precedes the first page because libharu applies compression to pages as they are added.
    HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    HPDF_SetInfoAttr(pdf, HPDF_INFO_CREATOR, "velmorante");
    HPDF_SetInfoAttr(pdf, HPDF_INFO_TITLE, "klasoverzicht");
    summary_page(pdf, figures, heading);
    marks_pages(pdf, figures);
    deviation_page(pdf, figures);
    pupil_table_pages(pdf, figures);
    measure_table_page(pdf, figures);
    return document.bytes();
}

}  // namespace vm
