#include "Physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "Engine/Objects/Reflector.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::Reflect(Reflector& reflector) {
    Collider::Reflect(reflector);
    reflector.Field("radius", radius_);
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) const {
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return std::make_unique<btSphereShape>(std::abs(radius_) * largest);
}

ENGINE_COMPONENT(SphereCollider, 0)

}  // namespace engine
