#include "Engine/Math/Quaternion.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <ostream>

#include "Engine/Math/Mathf.h"

namespace engine {
namespace {

// Below this, the cosine of the pitch is rounding noise from a float quaternion: the rotation is
// looking straight up or down and roll cannot be told apart from yaw.
constexpr double kGimbalLockCosine = 1e-6;

// Past this dot product the arc is so short that Slerp's division by its sine loses precision, and a
// normalised lerp is indistinguishable.
constexpr float kSlerpLinearThreshold = 0.9995f;

// Converts an angle from atan2 to degrees in [0, 360). Rounding can carry a tiny negative angle up to
// exactly 360, and negative zero must not survive, so both land on 0.
float WrappedDegrees(double radians) {
    double degrees = radians * (180.0 / std::numbers::pi);
    if (degrees <= 0.0) degrees += 360.0;
    const auto wrapped = static_cast<float>(degrees);
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

Quaternion Blend(const Quaternion& a, float aWeight, const Quaternion& b, float bWeight) {
    return {a.x * aWeight + b.x * bWeight, a.y * aWeight + b.y * bWeight, a.z * aWeight + b.z * bWeight,
            a.w * aWeight + b.w * bWeight};
}

// The end of the shorter of the two arcs from a towards b (q and -q are the same rotation).
Quaternion NearestEquivalent(const Quaternion& a, const Quaternion& b) {
    if (Quaternion::Dot(a, b) >= 0.0f) return b;
    return {-b.x, -b.y, -b.z, -b.w};
}

// The rotation whose matrix has the given orthonormal columns: where right, up and forward end up.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float trace = right.x + up.y + forward.z;
    // Start from whichever component of the result is largest, so the divisor s stays well away from 0.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(up.z - forward.y) / s, (forward.x - right.z) / s, (right.y - up.x) / s, 0.25f * s};
    }
    if (right.x > up.y && right.x > forward.z) {
        const float s = std::sqrt(1.0f + right.x - up.y - forward.z) * 2.0f;
        return {0.25f * s, (up.x + right.y) / s, (forward.x + right.z) / s, (up.z - forward.y) / s};
    }
    if (up.y > forward.z) {
        const float s = std::sqrt(1.0f + up.y - right.x - forward.z) * 2.0f;
        return {(up.x + right.y) / s, 0.25f * s, (forward.y + up.z) / s, (forward.x - right.z) / s};
    }
    const float s = std::sqrt(1.0f + forward.z - right.x - up.y) * 2.0f;
    return {(forward.x + right.z) / s, (forward.y + up.z) / s, 0.25f * s, (right.y - up.x) / s};
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AngleAxis(yDegrees, Vector3::up()) * AngleAxis(xDegrees, Vector3::right()) *
           AngleAxis(zDegrees, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
    // Worked in double: near straight up or down the angles come from small differences of products.
    const Quaternion unit = normalized();
    const double qx = unit.x, qy = unit.y, qz = unit.z, qw = unit.w;
    // Entries rowColumn of the rotation matrix, which is Yaw * Pitch * Roll.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m01 = 2.0 * (qx * qy - qw * qz);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m21 = 2.0 * (qy * qz + qw * qx);

    // m10 and m11 are cos(pitch) * (sin(roll), cos(roll)); m12 is -sin(pitch).
    const double pitchCosine = std::hypot(m10, m11);
    const double pitch = std::atan2(-m12, pitchCosine);
    const double roll = pitchCosine < kGimbalLockCosine ? 0.0 : std::atan2(m10, m11);
    // Yaw is taken from the columns after undoing the roll just found, so the three angles rebuild this
    // rotation even when roll itself is poorly determined near the lock.
    const double rollSin = std::sin(roll), rollCos = std::cos(roll);
    const double yaw = std::atan2(m21 * rollSin - m20 * rollCos, m00 * rollCos - m01 * rollSin);
    return {WrappedDegrees(pitch), WrappedDegrees(yaw), WrappedDegrees(roll)};
}

Quaternion Quaternion::AngleAxis(float angleDegrees, const Vector3& axis) {
    const Vector3 unitAxis = axis.normalized();
    if (unitAxis.sqrMagnitude() == 0.0f) return identity();
    const float halfAngle = angleDegrees * Mathf::Deg2Rad * 0.5f;
    const Vector3 v = unitAxis * std::sin(halfAngle);
    return {v.x, v.y, v.z, std::cos(halfAngle)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 newForward = forward.normalized();
    if (newForward.sqrMagnitude() == 0.0f) return identity();
    const Vector3 newRight = Vector3::Cross(upwards, newForward).normalized();
    if (newRight.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward(), newForward);
    const Vector3 newUp = Vector3::Cross(newForward, newRight);
    return FromBasis(newRight, newUp, newForward);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    const float cosine = Vector3::Dot(a, b);
    if (1.0f + cosine < 1e-6f) {
        // Opposite directions: every axis at right angles to a works; take one that is well defined.
        const Vector3 helper = std::abs(a.x) < 0.9f ? Vector3::right() : Vector3::up();
        return AngleAxis(180.0f, Vector3::Cross(helper, a));
    }
    // (a x b, 1 + a . b) points along the turn's axis and, once normalised, holds the sine and cosine of
    // half the angle between a and b: exactly the turn wanted, with no trigonometry.
    const Vector3 axis = Vector3::Cross(a, b);
    return Quaternion(axis.x, axis.y, axis.z, 1.0f + cosine).normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // From the turn between them, via atan2: acos of the dot product loses small angles to rounding.
    const Quaternion between = Inverse(a) * b;
    const float vectorLength = Vector3(between.x, between.y, between.z).magnitude();
    return 2.0f * std::atan2(vectorLength, std::abs(between.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion end = NearestEquivalent(a, b);
    const float cosine = Dot(a, end);
    if (cosine > kSlerpLinearThreshold) return Blend(a, 1.0f - t, end, t).normalized();
    const float theta = std::acos(cosine);
    const float sinTheta = std::sin(theta);
    return Blend(a, std::sin((1.0f - t) * theta) / sinTheta, end, std::sin(t * theta) / sinTheta)
        .normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    const float s = Mathf::Clamp01(t);
    return Blend(a, 1.0f - s, NearestEquivalent(a, b), s).normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length == 0.0f) return identity();
    return {x / length, y / length, z / length, w / length};
}

std::string Quaternion::ToString() const {
    char text[128];
    std::snprintf(text, sizeof text, "(%.5f, %.5f, %.5f, %.5f)", x, y, z, w);
    return text;
}

bool operator==(const Quaternion& a, const Quaternion& b) {
    // |a . b| is the cosine of half the angle between them; this allows about 0.16 degrees.
    return std::abs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
    return out << q.ToString();
}

}  // namespace engine
