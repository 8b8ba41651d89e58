#pragma once

#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/RecentHistory.h"
#include "Engine/Ref.h"
#include "Engine/World.h"

namespace engine {

class AudioClip;

// The world's sound output. It is silent: every play is recorded for tests and traced as
// "sound play <clip> volume=<v> pitch=<p>".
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

private:
    RecentHistory<Played> played_;
};

}  // namespace engine
