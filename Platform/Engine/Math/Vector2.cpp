#include "Engine/Math/Vector2.h"

#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "Engine/Math/Vector3.h"

// A Vector2 is a Vector3 in the z = 0 plane: the geometry is written once, in Vector3, and the plane
// versions convert on the way in and out (z = 0 adds nothing to any sum, so results are identical).

namespace engine {
namespace {

template <class Self>
auto& ComponentAt(Self& v, int index) {
    switch (index) {
        case 0:
            return v.x;
        case 1:
            return v.y;
    }
    throw std::out_of_range("Vector2 index " + std::to_string(index) + " is not 0 or 1");
}

}  // namespace

float& Vector2::operator[](int index) {
    return ComponentAt(*this, index);
}
float Vector2::operator[](int index) const {
    return ComponentAt(*this, index);
}

float Vector2::magnitude() const {
    return Vector3(*this).magnitude();
}
Vector2 Vector2::normalized() const {
    return Vector3(*this).normalized();
}

std::string Vector2::ToString() const {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", x, y);
    return text;
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return Vector3::Distance(a, b);
}
Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return Vector3::Lerp(a, b, t);
}

Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    return Vector3::MoveTowards(current, target, maxDistanceDelta);
}

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength) {
    return Vector3::ClampMagnitude(vector, maxLength);
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    return Vector3::Angle(from, to);
}

Vector2 Vector2::Reflect(const Vector2& direction, const Vector2& normal) {
    return Vector3::Reflect(direction, normal);
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b) {
    return Vector3::Min(a, b);
}
Vector2 Vector2::Max(const Vector2& a, const Vector2& b) {
    return Vector3::Max(a, b);
}

std::ostream& operator<<(std::ostream& out, const Vector2& v) {
    return out << v.ToString();
}

}  // namespace engine
