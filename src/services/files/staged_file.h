#pragma once
// A file written under a temporary name beside its final one and put in
// place whole, so that a full disk, a pulled disk or a power cut at any
// moment leaves the old file or the new one there, never a short one.
//
// Temporary files are recognisable as the program's own: ".velmorante-",
// eight random letters or digits, ".tmp". Such a name never matches a data
// file's pattern ("*.GEG"), and the file is locked while it is being
// written, so that one left by a killed program can be told from one that
// another PC is writing at that moment (remove_leftovers).
#include <sys/types.h>

#include <chrono>
#include <string>

#include "services/files/posix_io.h"

namespace vm {

class StagedFile {
public:
    enum class Placing {
        Replace,        // over a file of that name, if there is one
        OnlyIfMissing,  // never over another file: a name taken meanwhile is left alone
    };

    // Creates the temporary file in `folder` (the descriptor is duplicated)
    // with kOwnFileMode less `withheld`, whatever the umask. A file it
    // replaces passes on its permission bits but for the group's and others'
    // right to write, and its group, where this account may set them.
    StagedFile(int folder, std::string final_name, Placing placing, mode_t withheld = 0);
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
    UniqueFd folder_;
    std::string final_;
    std::string temporary_;
    Placing placing_;
    mode_t withheld_;
    UniqueFd file_;
    bool placed_ = false;
};

// Whether `name` is that of one of the program's temporary files.
bool is_temporary_file_name(std::string_view name);

// How old a temporary file must be before it counts as left over.
inline constexpr std::chrono::minutes kLeftoverAge{5};

// Removes the temporary files in `folder` that nobody holds and that are
// older than kLeftoverAge (those of a program killed while writing). What
// cannot be removed stays; nothing here fails.
void remove_leftovers(int folder) noexcept;

}  // namespace vm
