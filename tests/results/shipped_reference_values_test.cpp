// The reference values file the courseware ships for the workpiece of the
// drawing: thirty dimensions that agree with each other as the drawing shows.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "results/reference_values_file.h"
#include "support/fake_frontend.h"
#include "support/runner.h"

namespace vm {
namespace {

// The file's 30 values in hundredths of a millimetre, read digit by digit.
std::array<int, 31> hundredths(const std::string& file) {
    std::array<int, 31> v{};
    for (int i = 1; i <= 30; ++i) {
        std::string line = file.substr(8 * (i - 1), 8);
        EXPECT_EQ(line.substr(3, 1) + line.substr(6), ".\r\n") << "line " << i;
        int value = 0;
        for (char c : line.substr(0, 6)) {
            if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
            else EXPECT_TRUE(c == ' ' || c == '.') << "line " << i;
        }
        v[i] = value;
    }
    return v;
}

class ShippedReferenceValues : public testing::Test {
protected:
    ShippedReferenceValues() {
        runner.install_class_files();
        std::ifstream in(runner.folder() / "MEETGEGE.VES", std::ios::binary);
        file = std::string((std::istreambuf_iterator<char>(in)), {});
    }
    test::Runner runner;
    std::string file;
};

TEST_F(ShippedReferenceValues, AreThirtyLinesOfTwoDecimals) {
    ASSERT_EQ(file.size(), 240u);
    std::array<int, 31> v = hundredths(file);
    for (int i = 1; i <= 30; ++i) {
        EXPECT_GT(v[i], 500) << "measure " << i << " is a real dimension";
        EXPECT_LT(v[i], 20000) << "measure " << i << " fits a classroom workpiece";
        EXPECT_EQ(v[i] % 5, 0) << "measure " << i << " reads on a 1/20 mm caliper";
    }
}

TEST_F(ShippedReferenceValues, StepHeightsAddUpAsTheDrawingShows) {
    std::array<int, 31> v = hundredths(file);
    EXPECT_EQ(v[2], v[1] + v[5]);
    EXPECT_EQ(v[3], v[2] + v[6]);
    EXPECT_EQ(v[4], v[3] + v[7]);
    EXPECT_EQ(v[9], v[8] + v[12]);
    EXPECT_EQ(v[10], v[9] + v[13]);
    EXPECT_EQ(v[11], v[10] + v[14]);
    // The top is flat and the block stands on a flat base: the same height
    // at the left end, at the right end and under the arch.
    EXPECT_EQ(v[4], v[11]);
    EXPECT_EQ(v[4], v[27]);
    // From the top down to the arch's levels, higher levels nearer.
    EXPECT_LT(v[23], v[24]);
    EXPECT_LT(v[24], v[25]);
    EXPECT_LT(v[25], v[26]);
    EXPECT_LT(v[26], v[27]);
    // Along the block: the arch widens downwards, the whole length is longest.
    EXPECT_LT(v[19], v[20]);
    EXPECT_LT(v[20], v[21]);
    EXPECT_LT(v[21], v[22]);
    EXPECT_LT(v[15], v[16]);
    EXPECT_LT(v[16], v[17]);
    EXPECT_LT(v[17], v[18]);
    EXPECT_LT(v[22], v[18]);
}

TEST_F(ShippedReferenceValues, AreWhatLessonThreeReads) {
    std::array<int, 31> v = hundredths(file);
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(runner.folder());
    test::FakeFrontend frontend;
    Display display;
    Settings settings;
    Services services{display, frontend, settings};
    ProgramState state;
    read_reference_values(services, state);
    std::filesystem::current_path(previous);
    for (int i = 1; i <= 30; ++i) EXPECT_EQ(state.reference_values[i], static_cast<float>(v[i]) / 100) << i;
}

}  // namespace
}  // namespace vm
