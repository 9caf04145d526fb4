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

// The 30 values after `skip_name` (a results file's first line), or nothing.
std::optional<std::array<float, kMeasureCount + 1>> values_of(const std::vector<uint8_t>& bytes, std::string* name) {
    ItemReader items(bytes);
    if (name) {
        std::optional<std::string> first = items.text();
        if (!first) return std::nullopt;
        *name = *first;
    }
    std::array<float, kMeasureCount + 1> values{};
    for (int i = 1; i <= kMeasureCount; ++i) {
        std::optional<float> value = items.number();
        if (!value) return std::nullopt;
        values[static_cast<size_t>(i)] = *value;
    }
    return values;
}

}  // namespace

std::optional<std::string> record_disagreement(const FileService& files, const PupilRecord& record) {
    const std::string pupil = trimmed(record[kNameField]);
    try {
        std::string file = results_file_for_reading(files, pupil);
        std::optional<FileService::Ownership> ownership = files.ownership(file);
        if (!ownership) return std::nullopt;  // nothing to check it against
        if (ownership->others_may_write) return file + " is door anderen te wijzigen";
        ProgramState state;
        std::string name;
        auto measured = values_of(files.read_all(file), &name);
        auto reference = values_of(files.read_all(kReferenceValuesOpenedAs), nullptr);
        if (!measured || !reference || name != pupil) return file + " hoort niet bij deze naam";
        state.measured_values = *measured;
        state.reference_values = *reference;
        run_statistics(state, kMeasureCount);
        const MeasureStatistics& s = state.statistics;
        auto text = [](float value, PupilField field) { return padded_field_text(value, kPupilFieldWidths[field]); };
        if (text(s.grade, kGradeField) != record[kGradeField] ||
            text(s.mean_error, kMeanErrorField) != record[kMeanErrorField] ||
            text(s.largest_error, kLargestErrorField) != record[kLargestErrorField] ||
            text(s.error_count, kErrorCountField) != record[kErrorCountField])
            return file + ": cijfer" + text(s.grade, kGradeField);
    } catch (const BasicError&) {
        return "het is niet te lezen";
    }
    return std::nullopt;
}

std::string disagreement_line(const std::string& why) {
    return "  ^ klopt niet met het resultatenbestand: " + why;
}

}  // namespace vm
