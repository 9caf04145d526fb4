#pragma once
// velmorante --menu-start, the start from the desktop menu: the courseware
// runs in the class folder that class_folder names in the account's own
// settings file, or else in the system's, and without either in the
// account's own ~/Velmorante, made on its first start with the shipped
// reference values as --new-class makes a class folder. A folder that a
// setting names is taken as it is (the teacher's or the school's, perhaps
// on a share that is not there yet): it is neither made nor filled, and its
// settings file is judged by the trust rules as any class folder's.
#include <filesystem>
#include <vector>

namespace vm {

// Makes that folder the current one. Whatever keeps it from being used
// raises a SettingsError naming the settings file and line that chose it.
// `shipped_folders`: where the shipped reference values file is looked for.
void enter_menu_start_class_folder(const std::vector<std::filesystem::path>& shipped_folders);

}  // namespace vm
