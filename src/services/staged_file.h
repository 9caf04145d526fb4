#pragma once
// A file written under a temporary name beside its final one and put in
// place whole, so that a full disk, a pulled disk or a power cut at any
// moment leaves the old file or the new one there, never a short one.
//
// The temporary name is the final one followed by "." and six random
// letters or digits: it never ends in an 8.3 extension such as ".GEG", so
// no name pattern of the courseware takes it for a data file.
#include <sys/types.h>

#include <filesystem>

#include "services/posix_io.h"

namespace vm {

class StagedFile {
public:
    enum class Placing {
        Replace,        // over a file of that name, if there is one
        OnlyIfMissing,  // never over another file: a name taken meanwhile is left alone
    };

    // Creates the temporary file with exactly `mode`.
    StagedFile(std::filesystem::path final_path, Placing placing, mode_t mode = 0644);
    // Removes the temporary file unless it was put in place.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    int fd() const { return file_.get(); }

    // Flushes the temporary file to the disk and puts it in place. False
    // (OnlyIfMissing) when a file of the final name came first; the
    // temporary file is then removed.
    bool place();

private:
    std::filesystem::path final_;
    std::filesystem::path temporary_;
    Placing placing_;
    UniqueFd file_;
    bool placed_ = false;
};

}  // namespace vm
