#pragma once

#include <memory>
#include <string>

#include "Audio/AudioMixer.h"

namespace engine {

// The desktop's sound device, fed by a mixer from SDL's audio thread: stereo at 44.1 kHz.
class SoundOutput {
public:
    static constexpr int kFrequency = 44100;

    // None when there is no sound device, with the reason in `problem`.
    static std::unique_ptr<SoundOutput> Open(std::string& problem);
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    const std::shared_ptr<AudioMixer>& mixer() const { return mixer_; }

    // A paused device plays silence and leaves the mixer's voices where they are, as a phone's
    // sound stops with its paused application.
    void SetPaused(bool paused);

private:
    SoundOutput() = default;
    static void Fill(void* output, unsigned char* stream, int bytes);

    std::shared_ptr<AudioMixer> mixer_ = std::make_shared<AudioMixer>();
    unsigned device_ = 0;
    bool paused_ = false;
};

}  // namespace engine
