#pragma once
// Settings: the teacher code, the teacher access name, the printer and the
// window's scaling, read from settings files that are used only when they
// are trusted.
//   settings              the courseware's settings and the files they come from
//   settings_file         the "key = value" text of a settings file
//   setting_keys          the keys, where each may be set and what it does, for every text that explains them
//   personal_settings     the account's own settings file
//   class_folder_setting  the class folder of a start from the desktop menu
//   scaling_setting       how the window draws the screen's pixels
//   distrust_text         the words for a settings file that is not trusted
//   password_hash         salted, slow hashes of the teacher's secrets
#include "services/settings/settings.h"
