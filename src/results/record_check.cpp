/*
 * Works a pupil's figures out again from the results file and compares them with the index record.
 * Both entry points end in disagreement(): one brings its record along, the other first looks up
 * the pupil's last one. The checks run from ownership through completeness and name to the
 * figures, and the first that fails gives the answer. An empty result means that nothing was found
 * to object to, which includes a pupil without a results file.
 */
#include "results/record_check.h"

#include "class_files/file_names.h"
#include "judgement/statistics.h"
#include "results/pupil_results_file.h"
#include "services/files/item_reader.h"
#include "services/records/record_agreement.h"
#include "services/recovery/basic_error.h"

namespace vm {
namespace {

// Index fields are filled out with spaces to a fixed width, while the name in a results file is
// not, so the two compare equal only after this.
std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

using Values = std::array<float, kMeasureCount + 1>;

// The 30 values of a file, after its first line when `name` takes it, or nothing.
std::optional<Values> values_of(const std::vector<uint8_t>& bytes, std::string* name) {
    ItemReader items(bytes);
    // The reference values file has no name line; its caller passes nullptr and reading starts at
    // the first number.
    if (name) {
        std::optional<std::string> first = items.text();
        if (!first) return std::nullopt;
        *name = *first;
    }
    // Element 0 stays zero and unused, as the measures count from 1.
    Values values{};
    for (int i = 1; i <= kMeasureCount; ++i) {
        std::optional<float> value = items.number();
        if (!value) return std::nullopt;
        values[static_cast<size_t>(i)] = *value;
    }
    return values;
}

// The record's figure fields.
RecordFigures figures_of(const PupilRecord& r) {
    // Same order as worked_out in disagreement(): grade, mean error, largest error, error count.
    return {r[kGradeField], r[kMeanErrorField], r[kLargestErrorField], r[kErrorCountField]};
}

// The check of the pupil's results file, and of the record's figures
// against it when there is a record (record_agreement.h decides).
std::optional<std::string> disagreement(const FileService& files, const std::string& pupil, const PupilRecord* record) {
    try {
        std::string file = results_file_for_reading(files, pupil);
        std::optional<FileService::Ownership> ownership = files.ownership(file);
        if (!ownership) return std::nullopt;  // nothing to check it against
        if (ownership->others_may_write) return file_fault(file, FileFault::OthersMayWrite);
        std::string name;
        std::optional<Values> measured = values_of(files.read_all(file), &name);
        if (!measured) return file_fault(file, FileFault::Incomplete);
        // The lookup falls back to the first candidate when no file holds the name. Asked for
        // VANDERHEIDEN while VANDERHE.geg belongs to VANDERHEUVEL and VANDERH1.geg is missing, it
        // returns VANDERHE.geg, and this test catches it.
        if (name != pupil) return file_fault(file, FileFault::OtherPupil);
        if (!record) return std::nullopt;
        std::optional<Values> reference = values_of(files.read_all(kReferenceValuesOpenedAs), nullptr);
        if (!reference) return file_fault(kReferenceValuesOpenedAs, FileFault::Incomplete);
        std::optional<std::string> reference_name = files.find(kReferenceValuesOpenedAs);
        std::time_t reference_saved = reference_name ? files.modified(*reference_name) : 0;
        // A scratch state, so the statistics the caller has on screen are not touched.
        ProgramState state;
        state.measured_values = *measured;
        state.reference_values = *reference;
        run_statistics(state, kMeasureCount);
        const MeasureStatistics& s = state.statistics;
        const LessonFigures worked_out = {s.grade, s.mean_error, s.largest_error, s.error_count};
        RecordAgreement agreement =
            record_agreement(figures_of(*record), worked_out, {file, files.modified(file), ownership->others_may_write}, reference_saved);
        if (agreement.check == RecordCheck::Disagrees) return agreement.why;
    } catch (const BasicError&) {
        // The error may come from the pupil's file or from the reference values. It ends here as a
        // note, so one unreadable file does not stop the whole list.
        return file_fault("", FileFault::Unreadable);
    }
    return std::nullopt;
}

// The pupil's last record among those the pupil list reads, from the index as it stands.
std::optional<PupilRecord> last_record_of(const FileService& files, const std::string& pupil) {
    std::vector<uint8_t> index;
    try {
        index = files.read_records(kPupilIndexOpenedAs, kPupilRecordLength);
    } catch (const BasicError&) {
        return std::nullopt;  // no index to hold a record: the file alone is checked
    }
    std::optional<PupilRecord> last;
    const size_t length = kPupilRecordLength;
    // An incomplete record at the end of the index is left out, and the second limit stops after
    // record 100, as the pupil list does.
    for (size_t at = 0; at + length <= index.size() && at < static_cast<size_t>(kRecordsListed) * length; at += length) {
        PupilRecord record;
        for (size_t k = 0; k < kPupilFieldCount; ++k) {
            auto from = index.begin() + static_cast<long>(at) + pupil_field_offset(static_cast<PupilField>(k));
            record[k].assign(from, from + kPupilFieldWidths[k]);
        }
        // No break at a match: the search runs on so that the latest record wins.
        if (record[kUsedMark] == kUsedRecord && trimmed(record[kNameField]) == pupil) last = record;
    }
    return last;
}

}  // namespace

std::optional<std::string> record_disagreement(const FileService& files, const PupilRecord& record) {
    return disagreement(files, trimmed(record[kNameField]), &record);
}

std::optional<std::string> pupil_disagreement(const FileService& files, const std::string& pupil) {
    std::optional<PupilRecord> record = last_record_of(files, pupil);
    // The pointer refers to the local copy, which outlives the call; nullptr limits the check to
    // the results file itself.
    return disagreement(files, pupil, record ? &*record : nullptr);
}

std::string disagreement_line(const std::string& why) {
    return "  ^ " + disagreement_note(why);
}

}  // namespace vm
