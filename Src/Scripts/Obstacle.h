#pragma once

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
struct ContactPoint;
}  // namespace engine

// A prop in the player's way: knocked away by a giant or shielded player and by the shock blast.
class Obstacle : public OVBehaviour {
public:
    static constexpr float intensity = 20.0f;  // the ejection impulse

    engine::Ref<engine::ParticleSystem> hitEffect;

    // Spawns the hit effect and throws the obstacle back from the contact.
    void GetEjected(const engine::ContactPoint& contact);
    // Knocks the obstacle up and away from the player.
    void Pushback();

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
};
