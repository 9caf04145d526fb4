#pragma once
// Checks of text screens as the runner's snapshots show them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/runner.h"

namespace vm::test {

struct ScreenLine {
    int row;
    int column;
    const char* text;
    int attribute;  // of every character of the text
};

inline void expect_lines(const Snapshot& s, std::initializer_list<ScreenLine> lines) {
    for (const ScreenLine& l : lines) {
        int length = static_cast<int>(std::string(l.text).size());
        EXPECT_EQ(s.text_at(l.row, l.column, length), l.text);
        for (int c = l.column; c < l.column + length; ++c) EXPECT_EQ(s.attribute(l.row, c), l.attribute) << l.text;
    }
}

// The beeps heard since the start of the run.
inline int beeps(const Snapshot& s) { return std::stoi(s.header.substr(s.header.find("beeps=") + 6)); }

}  // namespace vm::test
