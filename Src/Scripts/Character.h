#pragma once

#include <string>

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

// The root component of a player model: its label and the anchors and effect objects that the
// player, the abilities and the power-ups use.
class Character : public OVBehaviour {
public:
    std::string label;
    engine::Ref<engine::ParticleSystem> charge;
    engine::Ref<engine::ParticleSystem> speedParticle;
    engine::Ref<engine::ParticleSystem> electricTrail;
    engine::Ref<engine::ParticleSystem> iceTrail;
    engine::Ref<engine::ParticleSystem> evolutionParticle;
    engine::Ref<engine::GameObject> Shield;
    engine::Ref<engine::Transform> dribble;
    engine::Ref<engine::Transform> posWolf;

    void Reflect(engine::Reflector& r) override;
};
