#pragma once

// What the physics world's files share: the meaning of the user indices it keeps on Bullet's
// objects and shapes, its broadphase groups, and the way from a Bullet shape back to its collider.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

#include "Engine/Objects/Transform.h"
#include "Physics/BulletMath.h"
#include "Physics/Collider.h"

namespace engine {

// What a Bullet body's user index says: whether the body was awake when the last step ended.
constexpr int kAsleepAtLastStep = 0;
constexpr int kAwakeAtLastStep = 1;

// Broadphase groups: bodies meet bodies and static colliders; static colliders meet bodies only;
// triggers meet nothing in the step and are tested after it.
enum CollisionGroup : int { kBodyGroup = 1 << 0, kStaticGroup = 1 << 1 };
constexpr int kBodyMask = kBodyGroup | kStaticGroup;
constexpr int kStaticMask = kBodyGroup;
constexpr int kTriggerMask = 0;

// What the pair tests need of a placed collider, kept on its Bullet shape, so that the test Bullet
// makes for every pair of nearby objects reads the two shapes and nothing else. The shape's user
// index holds the bits below; its second user index names the body a solid collider moves with
// (its place in the world's list of bodies, plus one; zero for none). Shapes that are no placed
// collider's (a body's compound, a query's probe) keep Bullet's -1.
constexpr int kFilterLayer = 0x3f;  // the object's layer, or kLayerCount for one out of range
constexpr int kFilterTrigger = 1 << 6;
constexpr int kFilterDynamicBody = 1 << 7;
constexpr int kFilterIgnoredPairs = 1 << 8;  // in at least one pair switched off
constexpr int kFilterOnBody = 1 << 9;        // moves with a rigid body, kinematic or dynamic
constexpr int kNotFiltered = -1;

// An object that moves with a body, with the bounds Bullet's broadphase holds for it.
struct MoverBounds {
    btDbvtVolume bounds;
    const btCollisionObject* object;
};

inline Collider* ColliderOf(const btCollisionShape* shape) {
    return shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
}

// The collider behind one shape of an object: a child of a body's compound, or the object's own.
inline Collider* ColliderAt(const btCollisionObject* object, int childIndex) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(childIndex);
    }
    return ColliderOf(shape);
}

inline btTransform ColliderPose(const Collider& collider) {
    const auto [position, rotation] = collider.transform().WorldPose(collider.center());
    return ToBullet(position, rotation);
}

}  // namespace engine
