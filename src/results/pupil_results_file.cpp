#include "results/pupil_results_file.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "class_files/file_names.h"
#include "results/locations.h"

namespace vm {
namespace {

constexpr size_t kNameCharacters = 8;
constexpr Situation kSaving = Situation::Saving;

}  // namespace

std::string results_file_candidate(std::string_view pupil_name, int k) {
    std::string stem(pupil_name.substr(0, kNameCharacters));
    if (k > 0) {
        std::string number = std::to_string(k);
        stem = stem.substr(0, std::min(stem.size(), kNameCharacters - number.size())) + number;
    }
    return stem + kResultsFileExtension;
}

NameHolder results_file_holder(const FileService& files, std::string_view file_name) {
    std::optional<std::string> found = files.find(file_name);
    if (!found) return {files.taken(file_name) ? NameHolder::Other : NameHolder::Nobody, ""};
    if (!files.may_read(*found)) return {NameHolder::Other, ""};
    std::vector<uint8_t> bytes;
    try {
        bytes = files.read_all(*found);
    } catch (const BasicError& error) {
        // Larger than any results file: it is nobody's results.
        if (error.code() != kLineBufferOverflow) throw;
        return {NameHolder::Other, ""};
    }
    auto line_end = std::find_if(bytes.begin(), bytes.end(), [](uint8_t b) { return b == '\r' || b == '\n'; });
    std::string owner(bytes.begin(), line_end);
    // A file of that pupil that this account may not replace (another
    // account's, in a folder where each may replace only its own) is taken too.
    if (!files.may_replace(*found)) return {NameHolder::Other, owner};
    return {NameHolder::Pupil, owner};
}

// Every numbered candidate is a different name; more of them taken than a
// class ever makes is "Too many files".
ResultsFileChoice results_file_for_saving(const FileService& files, std::string_view pupil_name) {
    for (int k = 0; k < kResultsFileCandidates; ++k) {
        std::string candidate = results_file_candidate(pupil_name, k);
        NameHolder holder = results_file_holder(files, candidate);
        if (holder.kind == NameHolder::Nobody) return {candidate, true};
        if (holder.kind == NameHolder::Pupil && holder.owner == pupil_name) return {candidate, false};
    }
    throw BasicError(kTooManyFiles);
}

std::string results_file_for_reading(const FileService& files, std::string_view typed) {
    for (int k = 0; k < kResultsFileCandidates; ++k) {
        std::string candidate = results_file_candidate(typed, k);
        NameHolder holder = results_file_holder(files, candidate);
        if (holder.kind == NameHolder::Nobody) break;
        if (holder.owner == typed) return candidate;
    }
    return results_file_candidate(typed, 0);
}

namespace {

// Writes the file under its chosen name, which `file_name` is then; false
// when the name was new and another PC in the same folder took it meanwhile.
// Until the choosing succeeds, `file_name` names the file chosen before.
bool write_chosen_file(Services& sv, const ProgramState& state, std::string& file_name) {
    bool fresh = false;
    // Whether the name is new is decided by the same look that chose it: a
    // second look could see a file another PC placed meanwhile and replace it.
    sv.recovery.guarded({location::kResultsFileChoosing, kSaving, file_name}, [&] {
        ResultsFileChoice choice = results_file_for_saving(sv.files, state.pupil_name);
        file_name = choice.name;
        fresh = choice.fresh;
    });
    sv.recovery.guarded({location::kResultsFileCreating, kSaving, file_name}, [&] {
        if (fresh)
            sv.files.open_new(file_name);
        else
            sv.files.open(file_name, OpenMode::Output);
    });
    const Operation line{location::kResultsFileLine, kSaving, file_name};
    sv.recovery.guarded(line, [&] { sv.files.write(state.pupil_name); });
    for (int i = 1; i <= kMeasureCount; ++i)
        sv.recovery.guarded(line, [&] { sv.files.write_picture("###.##", state.measured_values[i], End::Line); });
    bool placed = true;
    sv.recovery.guarded({location::kResultsFileClosing, kSaving, file_name}, [&] {
        try {
            sv.files.close_all();
        } catch (const BasicError& error) {
            if (error.code() != kFileAlreadyExists) throw;
            placed = false;
        }
    });
    return placed;
}

}  // namespace

std::string write_pupil_results_file(Services& sv, const ProgramState& state) {
    std::string file_name = results_file_candidate(state.pupil_name, 0);
    sv.files.remove_leftovers();
    for (int attempt = 0; attempt < kResultsFileCandidates; ++attempt) {
        // A name that went to another pupil meanwhile: the next free one is chosen.
        if (write_chosen_file(sv, state, file_name)) return file_name;
    }
    sv.recovery.guarded({location::kResultsFileChoosing, kSaving, file_name}, [] { throw BasicError(kTooManyFiles); });
    return file_name;
}

}  // namespace vm
