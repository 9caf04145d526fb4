#pragma once
// The pages of the overview's PDF, each adding its pages to the document.
#include <hpdf.h>

#include <ctime>
#include <string>

#include "overview/class_figures.h"

namespace vm {

// What the first page says about where the overview comes from.
struct OverviewHeading {
    std::string class_folder;  // as the teacher named it, UTF-8
    std::time_t made = 0;
};

// The summary in Dutch: the class, the reference values to check, the
// measures most often wrong, the files left out.
void summary_page(HPDF_Doc pdf, const ClassFigures& figures, const OverviewHeading& heading);
// A bar for every pupil's mark.
void marks_pages(HPDF_Doc pdf, const ClassFigures& figures);
// A strip for every measure: each pupil's deviation at 0.01 mm, the
// tolerance band, the median, the measures whose reference value looks wrong.
void deviation_page(HPDF_Doc pdf, const ClassFigures& figures);
// The figures as tables: one row per pupil, one row per measure.
void pupil_table_pages(HPDF_Doc pdf, const ClassFigures& figures);
void measure_table_page(HPDF_Doc pdf, const ClassFigures& figures);

}  // namespace vm
