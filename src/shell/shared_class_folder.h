#pragma once
// A class folder shared by the pupils' accounts and the teacher's, the
// standard way: the folder is the teacher's, of the class's group, mode
// 3775. Setgid: whatever is made in it gets that group. Sticky: every
// account may remove or replace only its own files there (the folder's
// owner any). The teacher's files are readable by the pupils and writable
// by the teacher alone; what every pupil adds to is writable by the group.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace vm {

class FileService;

// Makes the open folder this account's, of `group`, mode 3775; a folder of
// another account raises a ClassFolderProblem naming it as `shown`.
void share_folder(int folder, const std::string& shown, gid_t group);

// Gives the class's files that this account owns in the open folder (the
// folder of `files`) their group and mode. Returns the names of the
// teacher's files there that another account owns, and so can still change.
std::vector<std::string> share_files(const FileService& files, int folder, gid_t group);

// The settings file of a new shared folder: comment lines that explain the
// keys, no setting. False when the folder has one already, which is kept.
bool write_explained_settings(int folder);

}  // namespace vm
