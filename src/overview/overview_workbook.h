#pragma once
// The overview as a spreadsheet (XLSX, made by libxlsxwriter): the sheets
// "Leerlingen" and "Maten", numbers stored as numbers with a millimetre
// format, the header row frozen, wrong values and suspect reference values
// marked.
#include <string>

#include "overview/class_figures.h"

namespace vm {

// The workbook's bytes. libxlsxwriter writes only to a named file: it does so
// in a private folder of its own under the temporary folder, removed again.
// A workbook that cannot be made is a device fault (code 25).
std::string overview_workbook(const ClassFigures& figures);

}  // namespace vm
