#pragma once
// Why a file that every account must write (the pupil index) cannot be
// opened, as the teacher reads it: what stands under its name and whose it
// is, and what the teacher does. A pupil can otherwise stop the whole class
// saving, with nothing on the screen to say who or how.
#include <filesystem>
#include <string>

namespace vm {

// `name` in the open `folder` (shown as `folder_name`): empty when nothing
// blocks it there (a missing file, a read-only disk).
std::string blocking_text(int folder, const std::filesystem::path& folder_name, const std::string& name);

// The open `folder` (shown as `folder_name`) when this account may not make
// a file in it: whose it is and what the teacher does; empty when it may (or
// when the disk is read-only for everyone).
std::string folder_blocking_text(int folder, const std::filesystem::path& folder_name);

}  // namespace vm
