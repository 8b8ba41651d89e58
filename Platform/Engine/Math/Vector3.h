#pragma once

#include <iosfwd>
#include <string>

#include "Engine/Math/Vector2.h"

namespace engine {

// A point or direction in the left-handed world: x right, y up, z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0f) : x(xValue), y(yValue), z(zValue) {}
    // Both conversions are implicit so that plane and world code mix freely; going to 2D drops z.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y) {}
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // Components by index, 0 = x, 1 = y, 2 = z; other indices throw std::out_of_range.
    float& operator[](int index);
    float operator[](int index) const;

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const;
    // Unit length in the same direction; vectors too short to have a direction come back as zero.
    Vector3 normalized() const;
    void Normalize() { *this = normalized(); }
    std::string ToString() const;

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // In this left-handed world Cross(right, up) is forward.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Unsigned angle in degrees, in [0, 180]; 0 when either vector has no direction.
    static float Angle(const Vector3& from, const Vector3& to);
    // The part of vector along onNormal (which need not be unit length); zero for a zero normal.
    static Vector3 Project(const Vector3& vector, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
    // Mirrors direction off a surface with the given unit normal.
    static Vector3 Reflect(const Vector3& direction, const Vector3& normal);
    static Vector3 Min(const Vector3& a, const Vector3& b);
    static Vector3 Max(const Vector3& a, const Vector3& b);

    constexpr Vector3& operator+=(const Vector3& o) { return *this = {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3& operator-=(const Vector3& o) { return *this = {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3& operator*=(float d) { return *this = {x * d, y * d, z * d}; }
    constexpr Vector3& operator/=(float d) { return *this = {x / d, y / d, z / d}; }

    friend constexpr Vector3 operator+(Vector3 a, const Vector3& b) { return a += b; }
    friend constexpr Vector3 operator-(Vector3 a, const Vector3& b) { return a -= b; }
    friend constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3 operator*(Vector3 v, float d) { return v *= d; }
    friend constexpr Vector3 operator*(float d, Vector3 v) { return v *= d; }
    friend constexpr Vector3 operator/(Vector3 v, float d) { return v /= d; }
    // Component by component.
    friend constexpr Vector3 operator*(const Vector3& a, const Vector3& b) { return Scale(a, b); }
    friend constexpr Vector3 operator/(const Vector3& a, const Vector3& b) {
        return {a.x / b.x, a.y / b.y, a.z / b.z};
    }

    // Equal when closer than float noise (squared distance below 1e-10), so computed positions compare
    // sensibly; this is not transitive.
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
        return (a - b).sqrMagnitude() < 1e-10f;
    }
};

std::ostream& operator<<(std::ostream& out, const Vector3& v);

}  // namespace engine
