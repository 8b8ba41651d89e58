#pragma once

#include <iosfwd>
#include <string>

#include "Engine/Math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion. Angles in the API are degrees; a positive angle turns clockwise as
// seen from the tip of the axis, so a positive turn about up takes forward to right.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rolls by z about forward first, then pitches by x about right, then yaws by y about up.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The angles Euler would take to build this rotation, each in [0, 360). Pitch (x) comes back in
    // [0, 90] or [270, 360); when it is straight up or down, roll and yaw turn about the same axis and
    // the whole turn is reported as yaw with zero roll.
    Vector3 eulerAngles() const;

    // A turn of angleDegrees about axis (any length); identity for a zero axis.
    static Quaternion AngleAxis(float angleDegrees, const Vector3& axis);
    // Turns forward onto the given direction with the top as close to upwards as possible; identity for
    // a zero direction, and when the direction is parallel to upwards, the shortest turn onto it.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
    // The shortest turn taking the direction of from onto the direction of to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // The opposite turn. Rotations are unit length, so this is the conjugate.
    static constexpr Quaternion Inverse(const Quaternion& rotation) {
        return {-rotation.x, -rotation.y, -rotation.z, rotation.w};
    }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees of the turn between two rotations, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Interpolations take the short way round; Slerp and Lerp clamp t to [0, 1]. Lerp is cheaper and
    // turns at an uneven rate.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta, never overshooting.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // Unit length; identity when the quaternion is too short to normalise.
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
    static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }
    std::string ToString() const;

    // a * b applies b first, then a. Both are here, inline, because every transform walk runs them.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr Vector3 operator*(const Quaternion& rotation, const Vector3& point) {
        // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part: q v q^-1 without building a matrix.
        const Vector3 u{rotation.x, rotation.y, rotation.z};
        const Vector3 twiceCross = 2.0f * Vector3::Cross(u, point);
        return point + rotation.w * twiceCross + Vector3::Cross(u, twiceCross);
    }

    // Equal when the two rotations differ by less than about 0.16 degrees, which absorbs float noise.
    // q and -q are the same rotation, so they compare equal.
    friend bool operator==(const Quaternion& a, const Quaternion& b);
};

std::ostream& operator<<(std::ostream& out, const Quaternion& q);

}  // namespace engine
