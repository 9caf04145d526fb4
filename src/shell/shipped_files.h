#pragma once
// Where the files the courseware ships are found: the caliper picture, the
// reference values file that a new class folder starts with, and the
// catalogues of the program's messages.
#include <filesystem>
#include <vector>

#include "class_files/file_names.h"  // the reference values file's name

namespace vm {

// In order: the installation's share folder (share/velmorante beside the
// program's bin folder, wherever the installation was put), and for a
// program in its build tree the build's class-files folder.
std::vector<std::filesystem::path> shipped_file_folders();

// The folder of the message catalogues: the build's, for a program in its
// build tree, else the installation's share/locale.
std::filesystem::path catalogue_folder();

}  // namespace vm
