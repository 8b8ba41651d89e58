#pragma once

#include "Engine/Math/Vector3.h"
#include "Tween/Tween.h"

namespace engine {

class Rigidbody;

// Tweens that move a rigid body, stepped with the physics so that the body moves between steps
// the way the simulation sees it.
class RigidbodyTweens {
public:
    // To the world position `end` in `jumps` hops of `height`; dies with the body.
    static Tween Jump(Rigidbody& body, const Vector3& end, float height, int jumps, float duration);
};

}  // namespace engine
