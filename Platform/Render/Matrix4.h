#pragma once

#include <array>

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace engine {

// A 4×4 transform in OpenGL's column-major layout, for loading into the fixed-function pipeline.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Translate(const Vector3& offset);
    static Matrix4 Rotate(const Quaternion& rotation);
    static Matrix4 Scale(const Vector3& scale);
    // Translate × Rotate × Scale: the pose of an object.
    static Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    // The engine's axes are left-handed (z forward); OpenGL's eye looks down -z. The view flips z.
    static Matrix4 View(const Vector3& eye, const Quaternion& rotation);
    static Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4 Ortho(float width, float height);

    const float* data() const { return m.data(); }
    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
};

}  // namespace engine
