#pragma once
// The screen as text, as the headless runner's snapshots and the web page's
// give it: a header line and the 25 text rows as UTF-8, the cells of the
// graphics modes read back through the font; and the text attributes.
#include <string>

#include "services/screen/display.h"

namespace vm {

struct SnapshotInfo {
    long beeps = 0;
};

std::string snapshot_text(const Display& display, const SnapshotInfo& info);
std::string snapshot_attributes(const Display& display);

}  // namespace vm
