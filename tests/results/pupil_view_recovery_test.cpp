// The pupil view asked for a pupil without results file: the recovery's
// message for a moment, no key, then the teacher menu.
#include <gtest/gtest.h>

#include "results/pupil_view.h"
#include "support/courseware_in_process.h"

namespace vm {
namespace {

TEST(PupilViewRecovery, AMissingPupilShowsTheMessagePausesAndGoesBackToTheTeacherMenuWithoutAKey) {
    test::CoursewareInProcess c;
    c.folder.write("BOS.geg", "BOS\r\n");
    c.frontend.type("jansen\r");
    EXPECT_THROW(pupil_view(c.services, c.state), BackToTeacherMenu);
    EXPECT_EQ(c.row(3), "Ik kan het programma JANSEN.geg niet vinden.");
    EXPECT_EQ(c.display.cell(3, 1).attribute, 0x06);
    EXPECT_EQ(c.row(15), "") << "no space bar asked for";
    EXPECT_EQ(c.frontend.paused_steps, 3000);
    EXPECT_EQ(c.continuations, std::vector<Continuation>{Continuation::TeacherMenu});
    EXPECT_TRUE(c.frontend.all_keys_used());
    EXPECT_EQ(c.state.fault_count, 1);
}

// A results file cut short after its name: the first line was read, so the
// reading of a value fails as any other fault, with the general message.
TEST(PupilViewRecovery, AResultsFileCutShortIsAGeneralFaultAtTheReadingOfItsValues) {
    test::CoursewareInProcess c;
    c.folder.write("JANSEN.geg", "JANSEN\r\n 12.50\r\n");
    c.frontend.type("jansen\r    ");
    EXPECT_THROW(pupil_view(c.services, c.state), ReturnToMainMenu);
    EXPECT_EQ(c.continuations, (std::vector<Continuation>{Continuation::Retry, Continuation::Retry,
                                                          Continuation::Retry, Continuation::MainMenu}));
    EXPECT_EQ(c.screens_at_keys.back().message,
              "Er is een algemene fout in het programma. Het nummer van de fout is :  62");
    EXPECT_EQ(c.screens_at_keys.back().location_line, "                   regelnummer :  661");
    EXPECT_EQ(c.state.fault_count, 0);
}

}  // namespace
}  // namespace vm
