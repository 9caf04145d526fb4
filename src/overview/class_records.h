#pragma once
// What the class folder holds for the class overview, read the way the
// courseware reads it: the reference values, every pupil's latest results
// (the results files *.GEG) with the number of lessons the index records for
// the pupil, and the files left out, each with why.
#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "services/files/file_service.h"
#include "services/program_state.h"
#include "services/records/record_agreement.h"

namespace vm {

// Entries 1–30, as the courseware holds them: single precision.
using MeasureValues = std::array<float, kMeasureCount + 1>;

// A record's figures as the pupil index holds them, each its field's text.
using IndexFigures = RecordFigures;

struct PupilResults {
    std::string name;  // the results file's first line, as UTF-8
    std::string file;  // its name in the class folder
    std::time_t saved = 0;  // when the file was last written: the latest lesson
    MeasureValues measured{};
    int attempts = 1;  // lessons the index records under the name, at least this one
    // The figure fields of the pupil's records in the index (grade, mean
    // error, largest error, error count; as stored, padded), in the index's
    // order; none when the index holds no record under the name.
    std::vector<IndexFigures> records;
    // The account that owns the file, by name where the system has one; and
    // said so when others than that account may write the file, which then
    // tells nothing of who wrote it.
    std::string account;
    bool others_may_write = false;
};

struct SkippedFile {
    std::string file;
    std::string reason;  // in Dutch, for the teacher
};

struct ClassRecords {
    std::optional<MeasureValues> reference;  // none when MEETGEGE.VES could not be read
    std::time_t reference_saved = 0;         // when MEETGEGE.VES was last written
    std::vector<PupilResults> pupils;        // by name
    std::vector<SkippedFile> skipped;  // not counted, in the order met
};

ClassRecords read_class_records(FileService& files);

}  // namespace vm
