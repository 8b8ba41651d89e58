#pragma once

#include "Src/Scripts/Utils/OVBehaviour.h"

// A collectible gem: it spins for ever and disappears when the player or the ball touches it.
// Gems give no score.
class Gems : public OVBehaviour {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
