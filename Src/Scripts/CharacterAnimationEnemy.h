#pragma once

#include "Src/Scripts/Utils/OVBehaviour.h"

// Receives the animation events of an opponent's model.
class CharacterAnimationEnemy : public OVBehaviour {
public:
    void FootstepSound();
    // The opponents' stumble clip calls it; nothing needs to happen then.
    void EndStumble() {}

    void Reflect(engine::Reflector& r) override;
};
