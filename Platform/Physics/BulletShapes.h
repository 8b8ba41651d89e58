#pragma once

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "Physics/BulletMath.h"
#include "Physics/BulletPool.h"

namespace engine {

// A box of exactly these half extents (their signs ignored). Bullet keeps the collision margin
// inside the box, so a thin box gets a thinner margin.
inline BulletPool::Ptr<btBoxShape> MakeBoxShape(BulletPool& pool, const Vector3& halfExtents) {
    constexpr float kMaxMargin = 0.04f;
    constexpr float kMinHalfExtent = 1e-4f;
    const Vector3 half(std::max(std::abs(halfExtents.x), kMinHalfExtent),
                       std::max(std::abs(halfExtents.y), kMinHalfExtent),
                       std::max(std::abs(halfExtents.z), kMinHalfExtent));
    auto box = pool.Make<btBoxShape>(ToBullet(half));
    box->setMargin(std::min(kMaxMargin, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

}  // namespace engine
