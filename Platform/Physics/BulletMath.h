#pragma once

// Conversions between the engine's math types and Bullet's. Both use the same component order and
// the same quaternion product, so values carry over unchanged.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace engine {

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vector3 ToVector3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion ToQuaternion(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

}  // namespace engine
