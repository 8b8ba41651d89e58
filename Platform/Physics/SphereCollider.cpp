/*
 * Holds a sphere's radius, announces each change of it through ShapeChanged and builds the Bullet
 * sphere from it.
 */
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

BulletPool::Ptr<btCollisionShape> SphereCollider::MakeShape(BulletPool& pool, const Vector3& scale) const {
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    // Absolute values keep the result from going negative: radius 0.5 under scale (1, -3, 2) gives
    // 1.5.
    return pool.Make<btSphereShape>(std::abs(radius_) * largest);
}

ENGINE_COMPONENT(SphereCollider, 0)

}  // namespace engine
