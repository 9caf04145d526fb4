#pragma once
// A stand-in for the desktop's viewer: an "xdg-open" in a folder of its own
// that notes the arguments it is given, the count first and then one a line,
// and is done. A program whose PATH starts with that folder starts it.
#include <filesystem>
#include <optional>
#include <string>

namespace vm::test {

class FakeViewer {
public:
    explicit FakeViewer(std::filesystem::path folder);
    // PATH for the program: the viewer's folder, then the system's.
    std::string path() const;
    // What the viewer noted, once it has; nothing when it has not within a minute.
    std::optional<std::string> noted() const;
    bool started() const;

private:
    std::filesystem::path folder_;
};

}  // namespace vm::test
