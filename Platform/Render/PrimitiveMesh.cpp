#include "Render/PrimitiveMesh.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr int kSegments = 20;  // around
constexpr int kRings = 12;     // pole to pole

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

}  // namespace

void PrimitiveMesh::Add(float x, float y, float z, float nx, float ny, float nz) {
    positions_.insert(positions_.end(), {x, y, z});
    normals_.insert(normals_.end(), {nx, ny, nz});
}

const PrimitiveMesh& PrimitiveMesh::Cube() {
    static const PrimitiveMesh mesh = [] {
        PrimitiveMesh cube;
        // Each face: its normal axis and sign; the two other axes span it.
        for (int axis = 0; axis < 3; ++axis) {
            for (const float sign : {-1.0f, 1.0f}) {
                const int u = (axis + 1) % 3;
                const int v = (axis + 2) % 3;
                const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
                for (const auto& corner : corners) {
                    float point[3];
                    float normal[3] = {0, 0, 0};
                    point[axis] = 0.5f * sign;
                    point[u] = 0.5f * corner[0];
                    point[v] = 0.5f * corner[1];
                    normal[axis] = sign;
                    cube.Add(point[0], point[1], point[2], normal[0], normal[1], normal[2]);
                }
            }
        }
        return cube;
    }();
    return mesh;
}

const PrimitiveMesh& PrimitiveMesh::Sphere() {
    static const PrimitiveMesh mesh = [] {
        PrimitiveMesh sphere;
        auto addPoint = [&](int ring, int segment) {
            const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / kRings;
            const float around = kTau * static_cast<float>(segment) / kSegments;
            const float x = std::sin(polar) * std::cos(around);
            const float y = std::cos(polar);
            const float z = std::sin(polar) * std::sin(around);
            sphere.Add(0.5f * x, 0.5f * y, 0.5f * z, x, y, z);
        };
        for (int ring = 0; ring < kRings; ++ring) {
            for (int segment = 0; segment < kSegments; ++segment) {
                addPoint(ring, segment);
                addPoint(ring + 1, segment);
                addPoint(ring + 1, segment + 1);
                addPoint(ring, segment);
                addPoint(ring + 1, segment + 1);
                addPoint(ring, segment + 1);
            }
        }
        return sphere;
    }();
    return mesh;
}

const PrimitiveMesh& PrimitiveMesh::Cylinder() {
    static const PrimitiveMesh mesh = [] {
        PrimitiveMesh cylinder;
        for (int segment = 0; segment < kSegments; ++segment) {
            const float a = kTau * static_cast<float>(segment) / kSegments;
            const float b = kTau * static_cast<float>(segment + 1) / kSegments;
            const float ax = std::cos(a), az = std::sin(a), bx = std::cos(b), bz = std::sin(b);
            cylinder.Add(0.5f * ax, -0.5f, 0.5f * az, ax, 0, az);
            cylinder.Add(0.5f * bx, -0.5f, 0.5f * bz, bx, 0, bz);
            cylinder.Add(0.5f * bx, 0.5f, 0.5f * bz, bx, 0, bz);
            cylinder.Add(0.5f * ax, -0.5f, 0.5f * az, ax, 0, az);
            cylinder.Add(0.5f * bx, 0.5f, 0.5f * bz, bx, 0, bz);
            cylinder.Add(0.5f * ax, 0.5f, 0.5f * az, ax, 0, az);
        }
        return cylinder;
    }();
    return mesh;
}

const PrimitiveMesh& PrimitiveMesh::Square() {
    static const PrimitiveMesh mesh = [] {
        PrimitiveMesh square;
        const float corners[6][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f},
                                     {-0.5f, -0.5f}, {0.5f, 0.5f},  {-0.5f, 0.5f}};
        for (const auto& corner : corners) square.Add(corner[0], 0, corner[1], 0, 1, 0);
        return square;
    }();
    return mesh;
}

void PrimitiveMesh::Draw() const {
    glVertexPointer(3, GL_FLOAT, 0, positions_.data());
    glNormalPointer(GL_FLOAT, 0, normals_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(positions_.size() / 3));
}

}  // namespace engine
