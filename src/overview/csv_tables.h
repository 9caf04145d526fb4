#pragma once
// The overview's two tables as CSV files in the Dutch spreadsheet
// convention: UTF-8 with a byte-order mark, ";" between fields, "," as the
// decimal sign, CR LF after every row, one header row.
#include <string>

#include "overview/class_figures.h"

namespace vm {

// The workbook's columns (overview/column_titles.h): a row per pupil, a row per measure.
std::string pupils_csv(const ClassFigures& figures);
std::string measures_csv(const ClassFigures& figures);

}  // namespace vm
