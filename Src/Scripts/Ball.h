#pragma once

#include "Engine/Ref.h"
#include "Engine/Reflector.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

// The match ball, as far as the level props and the player use it so far: the allies face it.
class Ball : public OVBehaviour {
public:
    enum class TypeShoot { Pass = 0, Shoot = 1, Lob = 2 };

    engine::Ref<engine::Collider> col;
    engine::Ref<engine::Rigidbody> Rb;

    // Resets the ball for a new level.
    void InitBall();
    // A kick of `type` toward `pos` (none aims at the goal).
    void Shoot(TypeShoot type, engine::Transform* pos);
    // Releases the final shot.
    void Boom();
    // The bounce of the shock blast.
    void ShockBounce();

    void Awake() override;
};

ENGINE_ENUM_NAMES(Ball::TypeShoot, "Pass", "Shoot", "Lob")
