#pragma once
// The words for a settings file that is not trusted: the reason in English
// for standard error, and in the user's language for the teacher, with how
// to mend it.
#include <string>
#include <vector>

#include "services/files/file_trust.h"

namespace vm {

// "it is owned by uid 1001 (jansen), not by root or ...".
std::string english_reason(const Distrust& distrust);
// A sentence or two on what is wrong and why that matters.
std::string reason_text(const Distrust& distrust);
// What the teacher (or, for the system's settings, the administrator) does
// about it: a sentence, then the command to type on a line of its own.
std::vector<std::string> remedy_lines(const Distrust& distrust, TrustRule rule);

}  // namespace vm
