/*
 * Fills the translated message for a damaged caliper picture, with the file's name in both places
 * where the text has {file}.
 */
#include "services/files/caliper_picture.h"

#include "services/screen/translation.h"

namespace vm {

std::string damaged_picture_text() {
    return filled(_("The caliper picture {file} cannot be shown: it is damaged. The teacher removes the {file} from "
                    "the class folder (the installed one is then used), or installs the courseware again."),
                  {{"file", std::string(kCaliperPictureFile)}});
}

}  // namespace vm
