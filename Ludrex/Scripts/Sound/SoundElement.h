#pragma once

#include "Audio/AudioSource.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Event.h"
#include "Engine/Objects/Ref.h"

// One pooled effect element: the audio source that plays one effect key, and when that key may
// play again.
class SoundElement : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;
    // The earliest game time (seconds) at which the same effect key may play again.
    double time = 0.0;
    engine::Event<> onDestroyAction;

    void Reflect(engine::Reflector& r) override;

protected:
    void OnDestroy() override;
};
