#pragma once
// What a class folder holds before any pupil works in it, made by the
// teacher's `velmorante --new-class`, so that no pupil can make it first and
// own it: the empty pupil index, which every pupil's saving adds to, and the
// folders that the printouts and overviews land in.
#include <string>
#include <vector>

namespace vm {

class FileService;

// Makes what is missing of them in the open folder (the folder of `files`).
// A pupil index that another account owns, or that is no regular file, is
// replaced by the teacher's, with the records it holds. Returns the names
// of what stays another account's.
std::vector<std::string> make_class_files(const FileService& files, int folder);

}  // namespace vm
