#pragma once
// The check at start that this account can add to the class folder's pupil
// index. Every saving must: without it the lesson would end on the
// courseware's write-protect message however often the pupil tried, with
// nothing to say that the list, not the disk, is closed to this account.
#include <filesystem>
#include <string>
#include <vector>

namespace vm {

// The screen shown before the main menu when this account may not write
// the index in `folder` (or make it there), in the user's language; empty
// when it may. Lessons 1 and 2 save nothing, so the program goes on; lesson
// 3's saving then meets the same account named by the error recovery. A
// folder or disk that is read-only for every account is left to the
// courseware's own message. `english` gets the line for standard error.
std::vector<std::string> index_refusal(const std::filesystem::path& folder, std::string& english);

}  // namespace vm
