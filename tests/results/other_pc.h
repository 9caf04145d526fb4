#pragma once
// Another PC's program in the class folder, or a pupil's: holds a lock on
// the whole pupil index until told to let go.
#include <sys/types.h>

#include <filesystem>
#include <optional>

#include "support/process.h"

namespace vm::test {

class OtherPc {
public:
    // Without an account, this test's own holds a write lock, making the
    // index when it is missing; an account's only reads the index and holds a
    // read lock, which is all a pupil's read access lets it take.
    explicit OtherPc(const std::filesystem::path& index, const std::optional<Account>& account = std::nullopt);
    ~OtherPc() { let_go(); }
    OtherPc(const OtherPc&) = delete;
    OtherPc& operator=(const OtherPc&) = delete;

    bool holding() const { return holding_; }
    pid_t pid() const { return pid_; }
    // Lets go of the index and waits until that PC's program has ended.
    void let_go();

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holding_ = false;
};

}  // namespace vm::test
