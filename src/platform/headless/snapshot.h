#pragma once
// Snapshots of the screen for tests and drivers: NAME.png (native size, CGA
// colours), NAME.txt (a header line and the 25 text rows as UTF-8) and, in
// mode 0, NAME.attr (the text attributes in hex). Each file is written under
// a temporary name and renamed; NAME.txt comes last.
#include <filesystem>
#include <string>

#include "platform/snapshot_text.h"
#include "services/screen/display.h"

namespace vm {

void write_snapshot(const std::filesystem::path& directory, const std::string& name, const Display& display,
                    const SnapshotInfo& info);

}  // namespace vm
