/*
 * Builds a printout's title and file name from its label, sharing the word for its kind. The title
 * keeps the pupil's name as given, while the file name takes it through safe_name().
 */
#include "services/printer/printout_file_name.h"

#include <array>

namespace vm {
namespace {

constexpr size_t kLongestName = 32;

std::string kind_word(PrintoutKind kind) {
    switch (kind) {
    case PrintoutKind::Results: return "resultaten";
    case PrintoutKind::PupilList: return "leerlingenlijst";
    case PrintoutKind::Other: break;
    }
    return "afdruk";
}

bool keeps(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Works byte by byte on at most the first 32, so "DE VRIES" becomes "DE_VRIES"; different names
// can end up the same.
std::string safe_name(const std::string& pupil) {
    std::string safe;
    for (char c : pupil.substr(0, kLongestName)) safe += keeps(c) ? c : '_';
    return safe;
}

}  // namespace

std::string printout_title(const PrintoutLabel& label) {
    return kind_word(label.kind) + (label.pupil.empty() ? "" : " " + label.pupil);
}

std::string minute_stamp(const std::tm& local_time) {
    // The stamp takes 16 characters for a four-digit year, plus the closing null, so 32 is enough.
    std::array<char, 32> minute{};
    std::strftime(minute.data(), minute.size(), "%Y-%m-%d_%H-%M", &local_time);
    return minute.data();
}

std::string printout_file_name(const std::tm& local_time, const PrintoutLabel& label, int attempt) {
    std::string name = minute_stamp(local_time) + "_" + kind_word(label.kind);
    if (!label.pupil.empty()) name += "_" + safe_name(label.pupil);
    // The first try carries no number; the second ends in "-2".
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name + ".pdf";
}

}  // namespace vm
