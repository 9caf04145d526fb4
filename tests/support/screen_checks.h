#pragma once
// Checks of screens as the runner's snapshots show them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/runner.h"

namespace vm::test {

constexpr int kAnyAttribute = -1;

struct ScreenLine {
    int row;
    int column;
    std::string text;
    int attribute = kAnyAttribute;  // of every character of the text (text mode)
};

// Each text stands at its row and column (in its attribute, when given);
// `where` names the screen in a failure.
inline void expect_lines(const Snapshot& s, const std::vector<ScreenLine>& lines, const std::string& where = "") {
    for (const ScreenLine& l : lines) {
        int length = static_cast<int>(l.text.size());
        EXPECT_EQ(s.text_at(l.row, l.column, length), l.text) << where << " row " << l.row;
        if (l.attribute == kAnyAttribute) continue;
        for (int c = l.column; c < l.column + length; ++c)
            EXPECT_EQ(s.attribute(l.row, c), l.attribute) << where << " " << l.text << " column " << c;
    }
}

// The beeps heard since the start of the run.
inline int beeps(const Snapshot& s) { return std::stoi(s.header.substr(s.header.find("beeps=") + 6)); }

}  // namespace vm::test
