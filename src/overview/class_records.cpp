/*
 * Gathers what the class overview is computed from, joining three sources by the pupil's name as
 * stored: the reference values, the results files and the pupil index. The three readers share one
 * FileService and run one after another, each results file being finished with before the next is
 * opened. A file that fails in an expected way becomes an entry in the skipped list instead of
 * ending the run, so the pupils are still read when the reference values or the index are not.
 * Only when the folder itself can't be listed does the result come back early, without pupils.
 */
#include "overview/class_records.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "class_files/file_names.h"
#include "class_files/pupil_index_layout.h"
#include "overview/unread_reason.h"
#include "services/files/account_text.h"
#include "services/recovery/basic_error.h"
#include "services/screen/cp437.h"
#include "services/screen/translation.h"

namespace vm {
namespace {

constexpr std::string_view kReferenceFile = kReferenceValuesFile;
constexpr std::string_view kIndexFile = kPupilIndexFile;

// The name field of the pupil index's records, padded with blanks.
constexpr size_t kIndexNameWidth = kPupilFieldWidths[kNameField];

// A file left out for a reason no run-time error names.
struct Skip {
    std::string reason;
};

// A value is typed in six characters, so no lesson's is a million or more.
constexpr float kNoMeasure = 1e6f;

// A number item that no figure of a lesson can be (an infinite one from a
// planted "1E99", or a huge one whose errors would add up to infinity)
// leaves the file out.
float measure_item(FileService& files) {
    float value = files.read_number();
    // Written as a negated "less than" because every comparison with NaN is false: NaN is refused
    // here too, which a plain ">=" test would let through. The limit itself is out: 999999 passes,
    // 1000000 doesn't.
    if (!(std::fabs(value) < kNoMeasure)) throw Skip{_("holds something other than measures in millimetres and has not been read")};
    return value;
}

// Runs one file's reading and turns either failure into a skipped entry; other exceptions pass
// through. Whatever the reading stored before it threw stays stored, so on false the caller must
// drop its half-filled values.
template <class Reading>
bool reading_file(const std::string& name, std::vector<SkippedFile>& skipped, Reading reading) {
    try {
        reading();
        return true;
    } catch (const BasicError& error) {
        skipped.push_back({name, unread_reason(error.code())});
    } catch (const Skip& skip) {
        skipped.push_back({name, skip.reason});
    }
    return false;
}

// Fills entries 1 and up in the order of the file; entry 0 stays 0. The saved time is set before
// the numbers are read, so it may hold a time even when nothing is returned.
std::optional<MeasureValues> reference_values(FileService& files, std::vector<SkippedFile>& skipped,
                                              std::time_t& saved) {
    std::string file(kReferenceFile);
    MeasureValues values{};
    bool read = reading_file(file, skipped, [&] {
        std::optional<std::string> name = files.find(kReferenceFile);
        if (!name) throw Skip{files.taken(kReferenceFile) ? not_a_file_reason() : _("is missing from the class folder")};
        saved = files.modified(*name);
        files.open(*name, OpenMode::Input);
        for (int i = 1; i <= kMeasureCount; ++i) values[i] = measure_item(files);
        files.close_all();
    });
    // Stands outside the reading because a throw in there skips close_all; here it runs on both
    // outcomes.
    files.abandon();
    if (!read) return std::nullopt;
    return values;
}

// The record is given as its byte offset, not its number, and a whole record must lie there; the
// loop over the index sees to that.
std::string field_at(const std::vector<uint8_t>& records, size_t record, PupilField field) {
    auto at = records.begin() + static_cast<long>(record) + pupil_field_offset(field);
    return std::string(at, at + kPupilFieldWidths[field]);
}

// The records the index holds for each name (as the index stores it, cut to its field).
std::map<std::string, std::vector<IndexFigures>> lessons_per_name(const FileService& files,
                                                                  std::vector<SkippedFile>& skipped) {
    std::map<std::string, std::vector<IndexFigures>> lessons;
    std::optional<std::string> name = files.find(kIndexFile);
    if (!name) {
        // No index at all is a class without lessons yet; anything else in its place is said.
        if (files.taken(kIndexFile)) skipped.push_back({std::string(kIndexFile), not_a_file_reason()});
        return lessons;
    }
    std::vector<uint8_t> records;
    // An index that can't be read gives an empty map, so every pupil then ends up without records
    // and with one attempt.
    if (!reading_file(*name, skipped, [&] { records = files.read_records(*name, kPupilRecordLength); }))
        return lessons;
    // A tail shorter than a record is ignored: of two and a half records, two are read.
    for (size_t at = 0; at + kPupilRecordLength <= records.size(); at += kPupilRecordLength) {
        if (records[at + pupil_field_offset(kUsedMark)] != kUsedRecord[0]) continue;
        // The padding is stripped because the later lookup compares whole strings, and "Jan"
        // followed by blanks would not be found as "Jan".
        std::string pupil = field_at(records, at, kNameField);
        while (!pupil.empty() && (pupil.back() == ' ' || pupil.back() == '\0')) pupil.pop_back();
        lessons[pupil].push_back({field_at(records, at, kGradeField), field_at(records, at, kMeanErrorField),
                                  field_at(records, at, kLargestErrorField), field_at(records, at, kErrorCountField)});
    }
    return lessons;
}

// Keeps the stored bytes beside the UTF-8 name, since the index is matched and cut to width in
// code page 437, where a character is one byte.
struct ReadResults {
    std::string stored_name;  // code page 437, as the file holds it
    PupilResults results;
};

void take_account(const FileService& files, const std::string& file, PupilResults& results) {
    std::optional<FileService::Ownership> ownership = files.ownership(file);
    if (!ownership) return;
    std::string name = account_name(ownership->owner);
    // An account without a name is shown by its number.
    if (name.empty()) name = std::to_string(ownership->owner);
    results.others_may_write = ownership->others_may_write;
    results.account = ownership->others_may_write ? name + " (door anderen te wijzigen)" : name;
}

std::optional<ReadResults> results_file(FileService& files, const FileService::Entry& entry,
                                        std::vector<SkippedFile>& skipped) {
    if (!entry.regular) {
        skipped.push_back({entry.name, not_a_file_reason()});
        return std::nullopt;
    }
    ReadResults read;
    read.results.file = entry.name;
    bool complete = reading_file(entry.name, skipped, [&] {
        read.results.saved = files.modified(entry.name);
        take_account(files, entry.name, read.results);
        files.open(entry.name, OpenMode::Input);
        read.stored_name = files.read_text();
        for (int i = 1; i <= kMeasureCount; ++i) read.results.measured[i] = measure_item(files);
        files.close_all();
    });
    files.abandon();
    if (!complete) return std::nullopt;
    read.results.name = cp437_to_utf8(read.stored_name);
    return read;
}

}  // namespace

ClassRecords read_class_records(FileService& files) {
    ClassRecords records;
    records.reference = reference_values(files, records.skipped, records.reference_saved);
    std::vector<FileService::Entry> entries;
    if (!reading_file(_("the class folder"), records.skipped, [&] { entries = files.entries_matching(kResultsFilesPattern); }))
        return records;
    // Sorting makes the outcome independent of the order in which the folder is listed, both for
    // the skipped entries and for two files saved at the same time, where the first by name stays.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::map<std::string, std::vector<IndexFigures>> lessons = lessons_per_name(files, records.skipped);
    // One pupil, one line: of two files under the same name the newer counts.
    std::map<std::string, ReadResults> by_name;
    for (const FileService::Entry& entry : entries) {
        std::optional<ReadResults> read = results_file(files, entry, records.skipped);
        if (!read) continue;
        // Stores a copy only if the name is new; otherwise the place is that of the file kept so
        // far, and the two are compared below.
        auto [place, first] = by_name.try_emplace(read->stored_name, *read);
        if (first) continue;
        bool newer = read->results.saved > place->second.results.saved;
        // Both are references, one of them into the map, so the entry must be written before the
        // map's value is replaced. With A.GEG saved at 100 and B.GEG at 200, A is reported as left
        // out, and only then does B take its place.
        const PupilResults& left_out = newer ? place->second.results : read->results;
        const PupilResults& kept = newer ? read->results : place->second.results;
        records.skipped.push_back(
            {left_out.file, filled(_("holds the same pupil as {file}, which is newer and counts"), {{"file", kept.file}})});
        if (newer) place->second = *read;
    }
    for (auto& [stored_name, read] : by_name) {
        // Cut to the index's field width, as a longer name is held there only in part; a shorter
        // one is looked up whole.
        auto found = lessons.find(stored_name.substr(0, kIndexNameWidth));
        if (found != lessons.end()) read.results.records = found->second;
        // No records still gives 1, for the lesson the results file comes from; three records give
        // 3.
        read.results.attempts = std::max<int>(1, static_cast<int>(read.results.records.size()));
        records.pupils.push_back(std::move(read.results));
    }
    return records;
}

}  // namespace vm
