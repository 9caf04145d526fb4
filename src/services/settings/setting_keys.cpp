/*
 * Holds the table of setting keys and makes two texts from it: a plain list of keys for error
 * messages, and the translated explanations. Both go through the table in its order and take the
 * rows whose file bits overlap the ones asked for.
 */
#include "services/settings/setting_keys.h"

#include "services/printer/printer_setting.h"
#include "services/screen/translation.h"
#include "services/settings/class_folder_setting.h"
#include "services/settings/scaling_setting.h"

namespace vm {

// A row here only describes a key; the loaders compare keys themselves, so a new key needs a
// branch there too. The first four names are spelled out again in settings.cpp and must stay equal
// to those. The array's size also stands in the header.
const std::array<SettingKey, 6> kSettingKeys = {{
    {"teacher_code", kClassFolderFile | kSystemFile,
     N_("the teacher code that closes the results screens of lessons 2 and 3 (default KOLBA); stored as a password "
        "hash: set it with velmorante --set-teacher-code, never by hand")},
    {"teacher_access_name", kClassFolderFile | kSystemFile,
     N_("the pupil name that, typed in lesson 3, opens the teacher menu (default VORK); stored as a password hash: "
        "set it with velmorante --set-teacher-access-name, never by hand")},
    {"printer", kClassFolderFile | kSystemFile, N_("where the printouts go: {printer_forms}")},
    {"printer_format", kClassFolderFile | kSystemFile,
     N_("what CUPS or COMMAND is given: pdf (default) or text; a spool folder gets both")},
    {kClassFolderKey, kSystemFile | kPersonalFile,
     N_("the class folder of a start from the desktop menu (--menu-start), by its full path (class_folder = "
        "/mnt/school/klas3b) or in the home folder (class_folder = ~/klassen/3b); never in a class folder's file")},
    {kScalingKey, kClassFolderFile | kSystemFile | kPersonalFile,
     N_("how the window draws the screen's pixels: sharp (default) draws every pixel the same size, only its edges "
        "blended; integer the same whole number of screen pixels each, with wider black bars; nearest without "
        "blending, pixels a screen pixel wider or narrower than others")},
}};

// For kPersonalFile, which is 4, only the last two rows have the bit, so the result is
// "class_folder, scaling".
std::string known_keys(SettingsFileKind file) {
    std::string known;
    for (const SettingKey& key : kSettingKeys)
        if (key.files & file) known += (known.empty() ? "" : ", ") + std::string(key.key);
    return known;
}

// `files` may be several kinds or-ed together; one shared bit is enough, and a key that fits more
// than one kind still appears once. The explanation is translated before its fields are filled in,
// so that the lookup sees the text as marked in the table.
std::string explained_keys(unsigned files, const HangingLayout& layout) {
    Fields fields = {{"printer_forms", explained_printer_forms()}, {"default_printer", default_printer_text()}};
    std::string text;
    for (const SettingKey& key : kSettingKeys)
        if (key.files & files) text += hanging_text(key.key, filled(_(key.explanation), fields), layout);
    return text;
}

}  // namespace vm
