#pragma once

#include "Engine/Math/Vector3.h"

namespace engine {

// Four floats, for shader parameters and homogeneous coordinates; carries no geometry of its own.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}
    constexpr explicit Vector4(const Vector3& v, float wValue = 0.0f) : x(v.x), y(v.y), z(v.z), w(wValue) {}

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Approximate, with the same tolerance as Vector3.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        const Vector4 d{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
        return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < 1e-10f;
    }
};

}  // namespace engine
