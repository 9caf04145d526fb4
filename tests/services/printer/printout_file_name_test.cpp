/*
 * Builds file names and titles for printouts from a label and a fixed time, so that the expected
 * strings can be written out exactly without depending on the clock.
 */
#include "services/printer/printout_file_name.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// std::tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and 11.
std::tm minute(int year, int month, int day, int hour, int min) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = min;
    return t;
}

// Attempt 1 adds nothing, and later ones put their number before ".pdf". Unsuitable characters
// become underscores one for one, so "../../" turns into six of them after the separating one. An
// empty pupil name drops its separator too, and a long name is cut to 32 characters.
TEST(PrintoutFileName, DateTimeKindAndAPupilNameSafeForAnyFileSystem) {
    struct Case {
        PrintoutLabel label;
        int attempt;
        std::string name;
    };
    const Case cases[] = {
        {{PrintoutKind::Results, "JANSEN"}, 1, "2026-12-23_10-15_resultaten_JANSEN.pdf"},
        {{PrintoutKind::Results, "JANSEN"}, 2, "2026-12-23_10-15_resultaten_JANSEN-2.pdf"},
        {{PrintoutKind::PupilList, ""}, 1, "2026-12-23_10-15_leerlingenlijst.pdf"},
        {{PrintoutKind::Other, ""}, 3, "2026-12-23_10-15_afdruk-3.pdf"},
        {{PrintoutKind::Results, "DE_[WIT]^`"}, 1, "2026-12-23_10-15_resultaten_DE__WIT___.pdf"},
        {{PrintoutKind::Results, "../../etc/x y"}, 1, "2026-12-23_10-15_resultaten_______etc_x_y.pdf"},
        {{PrintoutKind::Results, std::string(40, 'A')},
         1,
         "2026-12-23_10-15_resultaten_" + std::string(32, 'A') + ".pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printout_file_name(minute(2026, 12, 23, 10, 15), c.label, c.attempt), c.name) << c.label.pupil;
    EXPECT_EQ(printout_file_name(minute(2027, 1, 5, 8, 3), {}, 1), "2027-01-05_08-03_afdruk.pdf");
}

// The title is not a file name, so the brackets stay that become underscores in the name.
TEST(PrintoutFileName, TheTitleNamesKindAndPupilAsTheyAre) {
    EXPECT_EQ(printout_title({PrintoutKind::Results, "DE_[WIT]"}), "resultaten DE_[WIT]");
    EXPECT_EQ(printout_title({PrintoutKind::PupilList, ""}), "leerlingenlijst");
}

}  // namespace
}  // namespace vm
