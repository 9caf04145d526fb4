// The beep's tone: an 800 Hz square wave for a quarter second.
#include "platform/window/beep_tone.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(BeepTone, SquareWaveHasTheFrequencyLengthAndLoudnessAskedFor) {
    for (int rate : {16000, 44100, 48000}) {
        std::vector<int16_t> wave = square_wave(rate, 800, 0.25, 6000);
        EXPECT_EQ(static_cast<int>(wave.size()), rate / 4) << rate;
        int sign_changes = 0;
        for (size_t i = 1; i < wave.size(); ++i) sign_changes += (wave[i] > 0) != (wave[i - 1] > 0);
        // 200 periods in a quarter second: 400 half periods, 399 changes between them.
        EXPECT_EQ(sign_changes, 399) << rate;
        for (int16_t s : wave) ASSERT_TRUE(s == 6000 || s == -6000) << rate;
    }
}

}  // namespace
}  // namespace vm
