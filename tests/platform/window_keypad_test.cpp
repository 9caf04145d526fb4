// The keypad's decimal key in the real window types the point the
// courseware asks for in every keyboard layout: here the German one, whose
// keypad gives a comma (KP_Separator) with Num Lock on.
#include <gtest/gtest.h>

#include "support/window_session.h"
#include "support/shared_keys.h"

namespace vm::test {
namespace {

TEST(WindowKeypad, TheDecimalKeyTypesAPointWithAGermanLayout) {
    const Size desktop = {1000, 600};
    WindowSession w(desktop);
    w.runner_.install_class_files();
    // Lesson 3 up to its first measure, where the pupil types 15.95: each
    // step's keys, and the snapshot of the screen they lead to.
    const char* steps[][2] = {
        {"xdotool key 3", "name"},
        {"xdotool type jansen", "typed"},
        {"xdotool key Return", "asked"},
        {"xdotool key J", "introduction"},
        {"xdotool key Right Right Right space", "second"},
        {"xdotool key Right Right Right space", "third"},
        {"xdotool key Right Right Right space", "measure"},
        {"xdotool key 1 5", "digits"},
        // The keypad's decimal key by its key code, as the keyboard sends it.
        {"xdotool key 91", "point"},
    };
    ASSERT_EQ(w.runner_.run(kStartLessonThree + "<snap name>jansen<snap typed><enter>" + expect("goed geschreven ?") +
                            "<snap asked>J" + expect("Het is de bedoeling dat jij een aantal") + "<snap introduction>"
                            "<right><right><right><space><snap second><right><right><right><space><snap third>"
                            "<right><right><right><space>" + expect("Maat No:  1 ") +
                            "<snap measure>15<snap digits>.<snap point>")
                  .status,
              0);
    ASSERT_EQ(w.runner_.snapshot("digits").text_at(24, 2, 17), "Gemeten :  15    ");
    ASSERT_EQ(w.runner_.snapshot("point").text_at(24, 2, 17), "Gemeten :  15.   ");
    w.x_.run("setxkbmap de");
    w.x_.run("xdotool key Num_Lock");
    ASSERT_NE(w.x_.run("xmodmap -pk").find("(KP_Separator)"), std::string::npos) << "no German keypad";
    w.start_program();
    w.x_.wait_for_active_window("velmorante");
    for (const auto& [keys, snap] : steps) {
        w.x_.run(keys);
        ASSERT_EQ(w.not_showing(w.snapshot(snap), desktop), "") << "after " << keys << ": " << snap;
    }
}

}  // namespace
}  // namespace vm::test
