/*
 * Builds the model, view and projection matrices that the renderers load into OpenGL. Element
 * (row, column) is stored at m[column * 4 + row], and vectors are columns, so in a product the
 * rightmost matrix acts first.
 */
#include "Render/Matrix4.h"

#include <cmath>
#include <numbers>

namespace engine {

Matrix4 Matrix4::Translate(const Vector3& offset) {
    Matrix4 result;
    result.m[12] = offset.x;
    result.m[13] = offset.y;
    result.m[14] = offset.z;
    return result;
}

// The columns are the images of the three axes under the rotation.
Matrix4 Matrix4::Rotate(const Quaternion& rotation) {
    const Vector3 right = rotation * Vector3::right();
    const Vector3 up = rotation * Vector3::up();
    const Vector3 forward = rotation * Vector3::forward();
    Matrix4 result;
    result.m = {right.x,   right.y,   right.z,   0, up.x, up.y, up.z, 0,
                forward.x, forward.y, forward.z, 0, 0,    0,    0,    1};
    return result;
}

Matrix4 Matrix4::Scale(const Vector3& scale) {
    Matrix4 result;
    result.m[0] = scale.x;
    result.m[5] = scale.y;
    result.m[10] = scale.z;
    return result;
}

Matrix4 Matrix4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    return Translate(position) * Rotate(rotation) * Scale(scale);
}

// Undoes the camera's pose, position first and then rotation, and flips z last. A point 5 in front
// of the camera ends at z = -5.
Matrix4 Matrix4::View(const Vector3& eye, const Quaternion& rotation) {
    return Scale({1, 1, -1}) * Rotate(Quaternion::Inverse(rotation)) * Translate(-eye);
}

Matrix4 Matrix4::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
    // Dividing by 360 halves the angle as well as converting it to radians: 60 degrees gives f = 1
    // / tan(30°), about 1.73.
    const float f = 1.0f / std::tan(verticalFovDegrees * std::numbers::pi_v<float> / 360.0f);
    Matrix4 result;
    result.m = {f / aspect,
                0,
                0,
                0,
                0,
                f,
                0,
                0,
                0,
                0,
                (farPlane + nearPlane) / (nearPlane - farPlane),
                -1,
                0,
                0,
                2 * farPlane * nearPlane / (nearPlane - farPlane),
                0};
    return result;
}

// Maps pixels with the origin at the bottom left to -1..1: at width 800, x = 400 gives 400 * 2 /
// 800 - 1 = 0. Both sizes must be nonzero.
Matrix4 Matrix4::Ortho(float width, float height) {
    Matrix4 result;
    result.m[0] = 2.0f / width;
    result.m[5] = 2.0f / height;
    result.m[10] = -1.0f;
    result.m[12] = -1.0f;
    result.m[13] = -1.0f;
    return result;
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[column * 4 + k];
            result.m[column * 4 + row] = sum;
        }
    }
    return result;
}

}  // namespace engine
