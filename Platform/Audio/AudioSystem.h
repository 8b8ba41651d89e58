#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Audio/AudioMixer.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/RecentHistory.h"

namespace engine {

class AudioClip;

// The world's sound output. Every play is recorded for tests and traced as
// "sound play <clip> volume=<v> pitch=<p>"; it is heard when a mixer feeds a sound device (the
// window's), and silent otherwise (headless runs).
class AudioSystem final : public WorldSystem {
public:
    struct Played {
        std::string clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        Ref<GameObject> source;
    };

    static void Record(const AudioClip& clip, float volume, float pitch, GameObject& source);
    // Every play of the current world, oldest first.
    static const std::vector<Played>& played();

    // Where the audio sources' voices go; none: silent.
    static AudioMixer* output();
    void SetOutput(std::shared_ptr<AudioMixer> mixer) { output_ = std::move(mixer); }

private:
    RecentHistory<Played> played_;
    std::shared_ptr<AudioMixer> output_;
};

}  // namespace engine
