#pragma once

#include <vector>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Physics/ContactPoint.h"

namespace engine {

class Collider;

// A contact as one side sees it: the other collider, its object and the points where
// they touch (none when the contact ends).
struct Collision {
    Ref<Collider> collider;
    Ref<GameObject> gameObject;
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
