/*
 * Puts a shell script named xdg-open at the front of a PATH and learns of its run by polling for
 * the file it leaves behind.
 */
#include "support/fake_viewer.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "support/runner.h"

namespace vm::test {

FakeViewer::FakeViewer(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    // The notes are written under a temporary name and then renamed, so once `started()` sees the
    // file, `noted()` reads it whole.
    std::ofstream(folder_ / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args.tmp\"\n"
                                           "mv \"$0.args.tmp\" \"$0.args\"\n";
    std::filesystem::permissions(folder_ / "xdg-open", std::filesystem::perms::owner_all);
}

std::string FakeViewer::path() const { return folder_.string() + ":/usr/bin:/bin"; }

bool FakeViewer::started() const { return std::filesystem::exists(folder_ / "xdg-open.args"); }

std::optional<std::string> FakeViewer::noted() const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!started()) {
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return read_file(folder_ / "xdg-open.args");
}

}  // namespace vm::test
