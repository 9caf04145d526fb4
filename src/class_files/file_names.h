#pragma once
// The names of the class folder's files, as the courseware writes them and
// opens them (the file service finds a name in any case): what the results
// module writes and the class overview and the shell read back or prepare.
// Courseware text, verbatim.

namespace vm {

// The reference values of the 30 measures, one "###.##" line each.
inline constexpr const char* kReferenceValuesFile = "MEETGEGE.VES";
// ... as lesson 3 opens it to read them.
inline constexpr const char* kReferenceValuesOpenedAs = "meetgege.ves";

// A pupil's results, <NAAM>.geg: the pupil's name, then one "###.##" line for
// each measure; a second lesson of the same name gets a number after it.
inline constexpr const char* kResultsFileExtension = ".geg";
// Every pupil's results file, as erase-all and the overview look for them.
inline constexpr const char* kResultsFilesPattern = "*.GEG";

// The pupil index, one record for each completed lesson 3 (pupil_index_layout.h).
inline constexpr const char* kPupilIndexFile = "DATASORT.ASC";
// ... as the saving and the pupil list open it.
inline constexpr const char* kPupilIndexOpenedAs = "datasort.asc";

}  // namespace vm
