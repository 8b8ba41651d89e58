/*
 * Does the length, interpolation, clamping and projection arithmetic for vectors, keeping no state
 * between calls. Lengths come from the one square root in magnitude(), and normalising, distance
 * and stepping build on it. The Vector2 versions convert to z = 0 and call these functions, so a
 * change to rounding or an edge case here changes the plane results too.
 */
#include "Engine/Math/Vector3.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "Engine/Math/Mathf.h"

namespace engine {
namespace {

// Below this length a vector's direction is mostly rounding noise, so it is not worth normalising.
constexpr float kMinNormalizableLength = 1e-5f;

// Self deduces as const or non-const, so one switch serves both index operators.
template <class Self>
auto& ComponentAt(Self& v, int index) {
    switch (index) {
        case 0:
            return v.x;
        case 1:
            return v.y;
        case 2:
            return v.z;
    }
    throw std::out_of_range("Vector3 index " + std::to_string(index) + " is not 0, 1 or 2");
}

}  // namespace

float& Vector3::operator[](int index) {
    return ComponentAt(*this, index);
}
float Vector3::operator[](int index) const {
    return ComponentAt(*this, index);
}

float Vector3::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector3 Vector3::normalized() const {
    const float length = magnitude();
    return length > kMinNormalizableLength ? *this / length : zero();
}

std::string Vector3::ToString() const {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", x, y, z);
    return text;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    // t is not limited, so values outside [0, 1] extrapolate: from 2 to 6 with t = 1.5 gives 8.
    return a + (b - a) * t;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float distance = toTarget.magnitude();
    // Returning target itself makes arrival exact. The zero test still matters when
    // maxDistanceDelta is negative, since the division below would otherwise be 0 / 0.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    // Comparing squares spares vectors already within the limit a square root and returns them
    // unchanged.
    if (vector.sqrMagnitude() <= maxLength * maxLength) return vector;
    return vector.normalized() * maxLength;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // atan2 of sine and cosine stays accurate for nearly parallel vectors, where acos of the cosine
    // collapses to zero, and it gives 0 for zero vectors without a special case.
    return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    const float normalSqrLength = onNormal.sqrMagnitude();
    if (normalSqrLength == 0.0f) return zero();
    // Dividing by the squared length cancels the normal's own length: (3, 4, 0) onto (2, 0, 0) is
    // 6 / 4 = 1.5 times the normal, giving (3, 0, 0).
    return onNormal * (Dot(vector, onNormal) / normalSqrLength);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    // A zero normal projects to zero, so vector comes back unchanged.
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
    // (1, -1, 0) off the normal (0, 1, 0) has dot -1, so twice the normal is added, giving (1, 1,
    // 0).
    return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

std::ostream& operator<<(std::ostream& out, const Vector3& v) {
    return out << v.ToString();
}

}  // namespace engine
