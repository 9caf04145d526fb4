#pragma once
// What a printout is, for the names of the files made of it: its kind and
// the pupil it is about, when it is about one.
#include <string>

namespace vm {

enum class PrintoutKind { Other, Results, PupilList };

struct PrintoutLabel {
    PrintoutKind kind = PrintoutKind::Other;
    std::string pupil;  // as the courseware holds it; empty when there is none
};

}  // namespace vm
