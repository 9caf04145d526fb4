#pragma once
// The beep: a quarter second of an 800 Hz square wave, like the PC speaker's
// tone. The audio device is opened at the first beep; without one the beep
// is silent.
#include <SDL2/SDL_audio.h>

#include <cstdint>
#include <vector>

namespace vm {

std::vector<int16_t> square_wave(int sample_rate, double frequency, double seconds, int16_t amplitude);

class BeepTone {
public:
    BeepTone() = default;
    ~BeepTone();
    BeepTone(const BeepTone&) = delete;
    BeepTone& operator=(const BeepTone&) = delete;

    // Starts the tone and returns at once.
    void play();

private:
    bool open();

    bool tried_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::vector<int16_t> samples_;
};

}  // namespace vm
