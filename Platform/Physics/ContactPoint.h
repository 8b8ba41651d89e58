#pragma once

#include "Engine/Math/Vector3.h"
#include "Engine/Objects/Ref.h"

namespace engine {

class Collider;

// One point of a contact, as one of the two colliders sees it.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // unit length, from the other collider towards this one
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

}  // namespace engine
