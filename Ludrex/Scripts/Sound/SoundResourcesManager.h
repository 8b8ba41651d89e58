#pragma once

#include <map>
#include <string>

#include "Audio/AudioClip.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"

// The sound manager's clip loader: every effect and music clip of the built-in resources by name,
// loaded the moment the loader is added, so the clips are ready before any other component starts.
class SoundResourcesManager : public engine::Component {
public:
    using Clips = std::map<std::string, engine::Ref<engine::AudioClip>, std::less<>>;

    Clips effects;
    Clips musics;

protected:
    void Awake() override;
};
