/*
 * Makes the tone's samples once and queues them to an SDL audio device at each beep. play() goes
 * through open() every time: the first call does the work, and later ones only report whether it
 * got a device.
 */
#include "platform/window/beep_tone.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace vm {
namespace {

constexpr double kFrequency = 800;
constexpr double kSeconds = 0.25;
constexpr int16_t kAmplitude = 6000;

}  // namespace

std::vector<int16_t> square_wave(int sample_rate, double frequency, double seconds, int16_t amplitude) {
    std::vector<int16_t> samples(static_cast<size_t>(std::lround(sample_rate * seconds)));
    for (size_t i = 0; i < samples.size(); ++i) {
        // Half periods passed since the start: at 44100 and 800 Hz one lasts about 27.6 samples,
        // so sample 27 is still high and 28 is low.
        auto half_period = static_cast<long>(std::floor(2 * frequency * static_cast<double>(i) / sample_rate));
        samples[i] = half_period % 2 == 0 ? amplitude : static_cast<int16_t>(-amplitude);
    }
    return samples;
}

bool BeepTone::open() {
    if (tried_) return device_ != 0;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        // Undone here because the destructor returns early without a device.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    samples_ = square_wave(wanted.freq, kFrequency, kSeconds, kAmplitude);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

BeepTone::~BeepTone() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void BeepTone::play() {
    if (open()) SDL_QueueAudio(device_, samples_.data(), static_cast<Uint32>(samples_.size() * sizeof(int16_t)));
}

}  // namespace vm
