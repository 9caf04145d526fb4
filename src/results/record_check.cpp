#include "results/record_check.h"

#include "class_files/file_names.h"
#include "judgement/statistics.h"
#include "services/numbers/field_text.h"
#include "results/pupil_results_file.h"
#include "services/files/item_reader.h"
#include "services/recovery/basic_error.h"

namespace vm {
namespace {

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string without_blanks(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : trimmed(text.substr(first));
}

using Values = std::array<float, kMeasureCount + 1>;

// The 30 values of a file, after its first line when `name` takes it, or nothing.
std::optional<Values> values_of(const std::vector<uint8_t>& bytes, std::string* name) {
    ItemReader items(bytes);
    if (name) {
        std::optional<std::string> first = items.text();
        if (!first) return std::nullopt;
        *name = *first;
    }
    Values values{};
    for (int i = 1; i <= kMeasureCount; ++i) {
        std::optional<float> value = items.number();
        if (!value) return std::nullopt;
        values[static_cast<size_t>(i)] = *value;
    }
    return values;
}

// As a record holds a figure.
std::string field_of(float value, PupilField field) { return padded_field_text(value, kPupilFieldWidths[field]); }

// The check of the pupil's results file, and of the record's figures
// against it when there is a record.
std::optional<std::string> disagreement(const FileService& files, const std::string& pupil, const PupilRecord* record) {
    try {
        std::string file = results_file_for_reading(files, pupil);
        std::optional<FileService::Ownership> ownership = files.ownership(file);
        if (!ownership) return std::nullopt;  // nothing to check it against
        if (ownership->others_may_write) return file + ": door anderen te wijzigen";
        std::string name;
        std::optional<Values> measured = values_of(files.read_all(file), &name);
        if (!measured) return file + ": onvolledig";
        if (name != pupil) return file + " hoort niet bij deze naam";
        if (!record) return std::nullopt;
        std::optional<Values> reference = values_of(files.read_all(kReferenceValuesOpenedAs), nullptr);
        if (!reference) return std::string(kReferenceValuesOpenedAs) + ": onvolledig";
        ProgramState state;
        state.measured_values = *measured;
        state.reference_values = *reference;
        run_statistics(state, kMeasureCount);
        const MeasureStatistics& s = state.statistics;
        const PupilRecord& r = *record;
        if (field_of(s.grade, kGradeField) != r[kGradeField] ||
            field_of(s.mean_error, kMeanErrorField) != r[kMeanErrorField] ||
            field_of(s.largest_error, kLargestErrorField) != r[kLargestErrorField] ||
            field_of(s.error_count, kErrorCountField) != r[kErrorCountField])
            return file + ": cijfer " + without_blanks(field_of(s.grade, kGradeField));
    } catch (const BasicError&) {
        return "het is niet te lezen";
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
    for (size_t at = 0; at + length <= index.size() && at < static_cast<size_t>(kRecordsListed) * length; at += length) {
        PupilRecord record;
        for (size_t k = 0; k < kPupilFieldCount; ++k) {
            auto from = index.begin() + static_cast<long>(at) + pupil_field_offset(static_cast<PupilField>(k));
            record[k].assign(from, from + kPupilFieldWidths[k]);
        }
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
    return disagreement(files, pupil, record ? &*record : nullptr);
}

std::string disagreement_line(const std::string& why) {
    return "  ^ klopt niet met het resultatenbestand: " + why;
}

}  // namespace vm
