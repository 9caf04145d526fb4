#pragma once
// The overview as an A4 PDF (libharu): the summary, the marks, the
// deviations per measure, then the tables.
#include <string>

#include "overview/overview_pages.h"

namespace vm {

// The document's bytes; one that cannot be made is a device fault (code 25).
std::string overview_pdf(const ClassFigures& figures, const OverviewHeading& heading);

}  // namespace vm
