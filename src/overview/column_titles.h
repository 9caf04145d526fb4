#pragma once
// The titles of the overview's tables, the same in the workbook and the CSV
// files: a row per pupil and a row per measure.
#include <string>
#include <vector>

#include "services/program_state.h"

namespace vm {

// The pupils' columns before the measures, the measures, and those after
// them. The date is the results file's time, which a copy of the folder may
// change: so it is called what it is.
inline constexpr const char* kPupilTitlesBefore[] = {
    "Naam",   "Bestand gewijzigd",    "Cijfer van de les", "Cijfer met de huidige maten",
    "Fouten", "Gemiddelde afwijking", "Grootste fout",     "Pogingen"};
inline constexpr const char* kPupilTitlesAfter[] = {"Account", "Opmerking"};
inline constexpr int kFirstMeasureColumn = static_cast<int>(std::size(kPupilTitlesBefore));

inline std::vector<std::string> pupil_titles() {
    std::vector<std::string> titles(std::begin(kPupilTitlesBefore), std::end(kPupilTitlesBefore));
    for (int i = 1; i <= kMeasureCount; ++i) titles.push_back("Maat " + std::to_string(i));
    titles.insert(titles.end(), std::begin(kPupilTitlesAfter), std::end(kPupilTitlesAfter));
    return titles;
}

inline const std::vector<std::string> kMeasureTitles = {"Maat",      "Referentie", "Aantal fout",
                                                        "Mediaan gemeten", "Mediaan afwijking", "Spreiding",
                                                        "Richting",  "Controleren", "Waarde van de klas"};

}  // namespace vm
