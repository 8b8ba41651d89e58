/*
 * Turns radius, height and axis into a Bullet capsule at the object's world scale. The setters
 * store values unchecked and mark the shape stale; MakeShape deals with bad directions and
 * negative signs when it builds.
 */
#include "Physics/CapsuleCollider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <btBulletCollisionCommon.h>

#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Debug.h"

namespace engine {

namespace {
constexpr int kAxisY = 1;
}  // namespace

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider::Reflect(Reflector& reflector) {
    Collider::Reflect(reflector);
    reflector.Field("radius", radius_);
    reflector.Field("height", height_);
    reflector.Field("direction", direction_);
}

BulletPool::Ptr<btCollisionShape> CapsuleCollider::MakeShape(BulletPool& pool, const Vector3& scale) const {
    int axis = direction_;
    if (axis < 0 || axis > 2) {
        Debug::LogError(
            "CapsuleCollider direction must be 0, 1 or 2, got " + std::to_string(axis) + "; using 1 (y)",
            this);
        // Only the local copy changes; direction_ keeps its bad value, so each later build logs
        // again.
        axis = kAxisY;
    }
    const std::array<float, 3> s{std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
    // The cross-section stays round, so the larger scale across the axis wins: axis 1 compares z
    // and x.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = std::abs(radius_) * across;
    // Bullet wants the length between the cap centres: height 2 with radius 0.5 at scale 1 leaves
    // 1. Short heights stop at 0.
    const float straight = std::max(std::abs(height_) * s[axis] - 2.0f * radius, 0.0f);
    switch (axis) {
        case 0:
            return pool.Make<btCapsuleShapeX>(radius, straight);
        case 2:
            return pool.Make<btCapsuleShapeZ>(radius, straight);
        default:
            return pool.Make<btCapsuleShape>(radius, straight);
    }
}

ENGINE_COMPONENT(CapsuleCollider, 0)

}  // namespace engine
