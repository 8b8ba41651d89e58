#pragma once

#include <iosfwd>
#include <string>

namespace engine {

// A point or direction in the plane. Vector3.h adds the conversions to and from Vector3.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Components by index, 0 = x and 1 = y; other indices throw std::out_of_range.
    float& operator[](int index);
    float operator[](int index) const;

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const;
    // Unit length in the same direction; vectors too short to have a direction come back as zero.
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }
    std::string ToString() const;

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b);
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Unsigned angle in degrees, in [0, 180].
    static float Angle(const Vector2& from, const Vector2& to);
    static Vector2 Reflect(const Vector2& direction, const Vector2& normal);
    static Vector2 Min(const Vector2& a, const Vector2& b);
    static Vector2 Max(const Vector2& a, const Vector2& b);

    constexpr Vector2& operator+=(const Vector2& o) { return *this = {x + o.x, y + o.y}; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = {x - o.x, y - o.y}; }
    constexpr Vector2& operator*=(float d) { return *this = {x * d, y * d}; }
    constexpr Vector2& operator/=(float d) { return *this = {x / d, y / d}; }

    friend constexpr Vector2 operator+(Vector2 a, const Vector2& b) { return a += b; }
    friend constexpr Vector2 operator-(Vector2 a, const Vector2& b) { return a -= b; }
    friend constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
    friend constexpr Vector2 operator*(Vector2 v, float d) { return v *= d; }
    friend constexpr Vector2 operator*(float d, Vector2 v) { return v *= d; }
    friend constexpr Vector2 operator/(Vector2 v, float d) { return v /= d; }
    // Component by component.
    friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return Scale(a, b); }
    friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }

    // Equal when closer than float noise (squared distance below 1e-10), so computed positions compare
    // sensibly; this is not transitive.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
        return (a - b).sqrMagnitude() < 1e-10f;
    }
};

std::ostream& operator<<(std::ostream& out, const Vector2& v);

}  // namespace engine
