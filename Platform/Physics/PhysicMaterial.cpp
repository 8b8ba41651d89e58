#include "Physics/PhysicMaterial.h"

#include <algorithm>

#include "Engine/Content/Resources.h"
#include "Engine/Objects/Reflector.h"

namespace engine {

void PhysicMaterial::SetFriction(float friction) {
    friction_ = std::max(friction, 0.0f);
}

void PhysicMaterial::SetBounciness(float bounciness) {
    bounciness_ = std::clamp(bounciness, 0.0f, 1.0f);
}

void PhysicMaterial::Reflect(Reflector& reflector) {
    ScriptableObject::Reflect(reflector);
    reflector.Field("friction", friction_);
    reflector.Field("bounciness", bounciness_);
    // Content may hold values out of range; keep them where the solver expects them.
    SetFriction(friction_);
    SetBounciness(bounciness_);
}

ENGINE_DATA_ASSET(PhysicMaterial)

}  // namespace engine
