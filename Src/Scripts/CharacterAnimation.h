#pragma once

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class ParticleSystem;
}

// Receives the animation events of the player's model (called by name from its clips) and turns
// them into sounds, blasts, changes of time and changes of the player's flags.
class CharacterAnimation : public OVBehaviour {
public:
    engine::Ref<engine::ParticleSystem> psNovaShock;
    engine::Ref<engine::ParticleSystem> psNovaRedCard;

    void FootstepSound();
    void BallSound();
    void EndSlide();
    void EndStumble();
    void Shock();
    void RedCard();
    void SlowMotion();
    void NormalMotion();

    void Reflect(engine::Reflector& r) override;

private:
    // Spawns a blast lying flat under the current level, gone after a second.
    void SpawnBlast(const engine::Ref<engine::ParticleSystem>& blast);
};
