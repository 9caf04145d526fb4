#pragma once
// The overview's two tables as CSV files in the Dutch spreadsheet
// convention: UTF-8 with a byte-order mark, ";" between fields, "," as the
// decimal sign, CR LF after every row, one header row.
#include <string>

#include "overview/class_figures.h"

namespace vm {

// Naam;Bestand gewijzigd;Cijfer;Fouten;Gemiddelde afwijking;Grootste fout;Pogingen;Maat 1;…;Maat 30
std::string pupils_csv(const ClassFigures& figures);
// Maat;Referentie;Aantal fout;Mediaan gemeten;Mediaan afwijking;Spreiding;Richting;Controleren;
// Waarde van de klas (the workbook's columns)
std::string measures_csv(const ClassFigures& figures);

}  // namespace vm
