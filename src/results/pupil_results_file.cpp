#include "results/pupil_results_file.h"

#include <algorithm>
#include <cstdint>
#include <vector>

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
    return stem + ".geg";
}

std::optional<std::string> results_file_owner(const FileService& files, std::string_view file_name) {
    if (!files.find(file_name)) return std::nullopt;
    std::vector<uint8_t> bytes = files.read_all(file_name);
    auto line_end = std::find_if(bytes.begin(), bytes.end(), [](uint8_t b) { return b == '\r' || b == '\n'; });
    return std::string(bytes.begin(), line_end);
}

// Every numbered candidate is a different name, and each one looked at
// before the answer is an existing file: the search ends.
ResultsFileChoice results_file_for_saving(const FileService& files, std::string_view pupil_name) {
    for (int k = 0;; ++k) {
        std::string candidate = results_file_candidate(pupil_name, k);
        std::optional<std::string> owner = results_file_owner(files, candidate);
        if (!owner) return {candidate, true};
        if (*owner == pupil_name) return {candidate, false};
    }
}

std::string results_file_for_reading(const FileService& files, std::string_view typed) {
    for (int k = 0;; ++k) {
        std::string candidate = results_file_candidate(typed, k);
        std::optional<std::string> owner = results_file_owner(files, candidate);
        if (!owner) return results_file_candidate(typed, 0);
        if (*owner == typed) return candidate;
    }
}

namespace {

// Writes the file under its chosen name; false when the name was new and
// another PC in the same folder took it meanwhile.
bool write_chosen_file(Services& sv, ProgramState& state) {
    bool fresh = false;
    // Whether the name is new is decided by the same look that chose it: a
    // second look could see a file another PC placed meanwhile and replace it.
    sv.recovery.guarded({location::kResultsFileChoosing, kSaving}, [&] {
        ResultsFileChoice choice = results_file_for_saving(sv.files, state.pupil_name);
        state.current_file_name = choice.name;
        fresh = choice.fresh;
    });
    sv.recovery.guarded({location::kResultsFileCreating, kSaving}, [&] {
        if (fresh)
            sv.files.open_new(state.current_file_name);
        else
            sv.files.open(state.current_file_name, OpenMode::Output);
    });
    sv.recovery.guarded({location::kResultsFileLine, kSaving}, [&] { sv.files.write(state.pupil_name); });
    for (int i = 1; i <= kMeasureCount; ++i) {
        sv.recovery.guarded({location::kResultsFileLine, kSaving},
                            [&] { sv.files.write_picture("###.##", state.measured_values[i], End::Line); });
    }
    bool placed = true;
    sv.recovery.guarded({location::kResultsFileClosing, kSaving}, [&] {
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

void write_pupil_results_file(Services& sv, ProgramState& state) {
    state.current_file_name = results_file_candidate(state.pupil_name, 0);
    while (!write_chosen_file(sv, state)) {
        // The name went to another pupil: the next free one is chosen.
    }
}

}  // namespace vm
