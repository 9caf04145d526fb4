#pragma once
// Whether a record of the pupil index agrees with the pupil's results file.
// Every pupil account may write the shared index, so a record could have
// been rewritten (a mark raised); a results file is its owner's alone. The
// teacher's views therefore work the record's figures out again from the
// file's values against the reference values, and take the file only when
// no one but its owner could have written it; what does not agree is marked
// "klopt niet met het resultatenbestand" instead of shown as true.
//
// A record without a results file has nothing to be checked against and is
// shown as it stands. A pupil who did the lesson twice keeps only the latest
// values in the file, so only the pupil's last record can be checked. The
// decision itself, the reference values corrected after the lesson
// included, is record_agreement.h's, as the class overview's.
#include <array>
#include <optional>
#include <string>

#include "results/pupil_index.h"
#include "services/files/file_service.h"

namespace vm {

using PupilRecord = std::array<std::string, kPupilFieldCount>;

// Why the record does not agree with the pupil's results file, in Dutch for
// the teacher; nothing when it agrees. The reference values are the class
// folder's.
std::optional<std::string> record_disagreement(const FileService& files, const PupilRecord& record);

// The same for the pupil of that name (a results file's first line) as the
// pupil view shows it: the pupil's last record among those the pupil list
// prints is checked; without one, only whether the results file is its
// owner's alone and holds that pupil's values.
std::optional<std::string> pupil_disagreement(const FileService& files, const std::string& pupil);

// The line the teacher's views put under a record that does not agree, at
// most 80 characters. Dutch, after the courseware's own texts.
std::string disagreement_line(const std::string& why);

}  // namespace vm
