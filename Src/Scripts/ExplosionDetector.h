#pragma once

#include <vector>

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class ParticleSystem;
}
class Opponent;

// The ball's blast volume, switched on while the ball flies as a player's kick: it keeps the list of
// the opponents inside it, so that an electric shot knocks them all down and an ice shot freezes
// them all at once.
class ExplosionDetector : public OVBehaviour {
public:
    std::vector<engine::Ref<Opponent>> opponentsInRange;
    engine::Ref<engine::ParticleSystem> electricExplosion;
    engine::Ref<engine::ParticleSystem> iceExplosion;

    // Knocks down every opponent inside the volume.
    void ExplosionElectric();
    // Freezes every opponent inside the volume.
    void ExplosionIce();

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;

private:
    void Blast(const engine::Ref<engine::ParticleSystem>& effect, const char* sound) const;
};
