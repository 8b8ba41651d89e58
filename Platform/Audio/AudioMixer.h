#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Samples of a sound, as numbers in [-1, 1], interleaved by channel.
struct AudioSamples {
    std::vector<float> values;
    int channels = 1;
    int frequency = 44100;  // frames per second
};

// Mixes the voices that are playing into stereo output: each voice a sound at its volume and its
// pitch (which speeds it up and raises it alike), once or looping. The sound output calls Mix from
// its own thread; everything else comes from the game's, so every call takes the mixer's lock.
class AudioMixer {
public:
    using VoiceId = std::uint64_t;

    // Starts a voice; a pitch of 0 or less holds it silent where it is.
    VoiceId Start(std::shared_ptr<const AudioSamples> sound, float volume, float pitch, bool loop);
    // Each is ignored for a voice that has ended.
    void Stop(VoiceId voice);
    void SetPaused(VoiceId voice, bool paused);
    void SetVolume(VoiceId voice, float volume);
    bool Playing(VoiceId voice) const;

    // Fills `frames` stereo frames (left, right) at `frequency`; a voice that reaches its end is dropped.
    void Mix(float* stereo, int frames, int frequency);

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioSamples> sound;
        float volume;
        float pitch;
        bool loop;
        bool paused = false;
        double position = 0;  // in frames of the sound
    };

    // Adds one voice into the output; false when it has reached its end.
    static bool MixVoice(Voice& voice, float* stereo, int frames, int frequency);
    Voice* Find(VoiceId voice);

    mutable std::mutex lock_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace engine
