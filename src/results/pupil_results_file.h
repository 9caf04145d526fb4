#pragma once
// The pupil results file <name>.GEG: the pupil's full name on the first
// line, then measured values 1–30 in the picture "###.##".
//
// Its 8.3 name comes from the first 8 characters of the pupil name. Pupils
// whose names agree in those characters would share the file, so the name on
// the first line decides whose file it is: a save never replaces the file of
// a different pupil but takes the next free name of the same kind, and the
// pupil view looks a pupil up by the full name.
#include <optional>
#include <string>
#include <string_view>

#include "services/program_state.h"
#include "services/services.h"

namespace vm {

// Candidate k (0, 1, 2, ...) of a pupil's results file name: first the first
// 8 characters of the name + ".geg" («VANDERHE.geg»), then names in which
// the number k takes the place of the last characters («VANDERH1.geg»,
// «VANDER12.geg»). Pupil names hold no digits, so a numbered candidate never
// equals the first candidate of any name.
std::string results_file_candidate(std::string_view pupil_name, int k);

// How many candidates a pupil's results file may take: far more than the
// pupils of a class whose names agree in their first 8 letters.
inline constexpr int kResultsFileCandidates = 100;

// What holds a results file name: nothing; a results file that this account
// may replace, with the name on its first line; or anything else (a folder,
// a symlink, a pipe, a file larger than a results file, one this account
// may not read or replace): taken.
struct NameHolder {
    enum Kind { Nobody, Pupil, Other } kind;
    std::string owner;  // the first line, where there is a readable file
};
NameHolder results_file_holder(const FileService& files, std::string_view file_name);

// The file a save of a pupil writes: the first candidate that is missing
// (`fresh`: it must be created, never replacing a file another PC made
// meanwhile) or already holds this pupil's results.
struct ResultsFileChoice {
    std::string name;
    bool fresh = false;
};
ResultsFileChoice results_file_for_saving(const FileService& files, std::string_view pupil_name);

// The file of the pupil whose full name is `typed`; when no candidate holds
// that name, the first candidate (the one the first 8 characters name).
std::string results_file_for_reading(const FileService& files, std::string_view typed);

// Writes state.pupil_name and measured values 1–30 (part of the saving);
// returns the name of the file written.
std::string write_pupil_results_file(Services& services, const ProgramState& state);

}  // namespace vm
