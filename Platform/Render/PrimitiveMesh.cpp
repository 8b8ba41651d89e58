/*
 * Generates the unit shapes that the scene is drawn with, as vertex and index lists. Each factory
 * fills a function-local static through Add and Quad on its first call and returns the same object
 * from then on. Callers may therefore keep its address, as SceneRenderer does to key its buffers.
 */
#include "Render/PrimitiveMesh.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr int kSegments = 14;  // around
constexpr int kRings = 8;      // pole to pole

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

}  // namespace

// Indices are 16 bits wide, so a mesh can hold at most 65536 vertices before they wrap.
std::uint16_t PrimitiveMesh::Add(const Vertex& vertex) {
    vertices_.push_back(vertex);
    return static_cast<std::uint16_t>(vertices_.size() - 1);
}

void PrimitiveMesh::Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    indices_.insert(indices_.end(), {a, b, c});
}

// Split along the diagonal a-c, so the corners must be given in order around the edge.
void PrimitiveMesh::Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

const PrimitiveMesh& PrimitiveMesh::Cube() {
    static const PrimitiveMesh mesh = [] {
        PrimitiveMesh cube;
        // Each face: its normal axis and sign; the two other axes span it.
        for (int axis = 0; axis < 3; ++axis) {
            // Corners are not shared between faces, since each face needs its own normal: 6 × 4 =
            // 24 vertices. Both signs use the same corner order, so opposite faces wind opposite
            // ways seen from outside, and face culling would drop one of each pair.
            for (const float sign : {-1.0f, 1.0f}) {
                const int u = (axis + 1) % 3;
                const int v = (axis + 2) % 3;
                std::uint16_t corners[4];
                const float spans[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
                for (int corner = 0; corner < 4; ++corner) {
                    float point[3];
                    float normal[3] = {0, 0, 0};
                    // For axis 0, sign 1 and corner 1, u is 1 and v is 2, giving the point (0.5,
                    // 0.5, -0.5) and the normal (1, 0, 0).
                    point[axis] = 0.5f * sign;
                    point[u] = 0.5f * spans[corner][0];
                    point[v] = 0.5f * spans[corner][1];
                    normal[axis] = sign;
                    corners[corner] =
                        cube.Add({point[0], point[1], point[2], normal[0], normal[1], normal[2]});
                }
                cube.Quad(corners[0], corners[1], corners[2], corners[3]);
            }
        }
        return cube;
    }();
    return mesh;
}

const PrimitiveMesh& PrimitiveMesh::Sphere() {
    static const PrimitiveMesh mesh = [] {
        PrimitiveMesh sphere;
        for (int ring = 0; ring <= kRings; ++ring) {
            const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / kRings;
            // Runs to kSegments inclusive, repeating the first column at the seam, so each ring
            // has 15 vertices and there are 9 × 15 = 135 in all.
            for (int segment = 0; segment <= kSegments; ++segment) {
                const float around = kTau * static_cast<float>(segment) / kSegments;
                const float x = std::sin(polar) * std::cos(around);
                const float y = std::cos(polar);
                const float z = std::sin(polar) * std::sin(around);
                // The unit direction is the normal, and half of it is the position on a sphere of
                // radius 0.5.
                sphere.Add({0.5f * x, 0.5f * y, 0.5f * z, x, y, z});
            }
        }
        // Must match the order of the loops above: ring 1, segment 2 is vertex 17.
        const auto at = [](int ring, int segment) {
            return static_cast<std::uint16_t>(ring * (kSegments + 1) + segment);
        };
        for (int ring = 0; ring < kRings; ++ring) {
            for (int segment = 0; segment < kSegments; ++segment) {
                // At the poles one triangle of each quad collapses to practically no area, which
                // is harmless.
                sphere.Quad(at(ring, segment), at(ring + 1, segment), at(ring + 1, segment + 1),
                            at(ring, segment + 1));
            }
        }
        return sphere;
    }();
    return mesh;
}

// Only the side wall, with no end caps; the capsules built from it cover the ends with spheres.
const PrimitiveMesh& PrimitiveMesh::Cylinder() {
    static const PrimitiveMesh mesh = [] {
        PrimitiveMesh cylinder;
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float around = kTau * static_cast<float>(segment) / kSegments;
            const float x = std::cos(around);
            const float z = std::sin(around);
            cylinder.Add({0.5f * x, -0.5f, 0.5f * z, x, 0, z});
            cylinder.Add({0.5f * x, 0.5f, 0.5f * z, x, 0, z});
        }
        for (int segment = 0; segment < kSegments; ++segment) {
            // Vertices come in pairs, low then high: segment 3 joins 6 and 7 to 8 and 9.
            const auto low = static_cast<std::uint16_t>(2 * segment);
            cylinder.Quad(low, static_cast<std::uint16_t>(low + 2), static_cast<std::uint16_t>(low + 3),
                          static_cast<std::uint16_t>(low + 1));
        }
        return cylinder;
    }();
    return mesh;
}

const PrimitiveMesh& PrimitiveMesh::Square() {
    static const PrimitiveMesh mesh = [] {
        PrimitiveMesh square;
        // C++ does not fix the order of these Add calls, but each returns the index of its own
        // corner, so the quad is the same whichever runs first.
        square.Quad(square.Add({-0.5f, 0, -0.5f, 0, 1, 0}), square.Add({0.5f, 0, -0.5f, 0, 1, 0}),
                    square.Add({0.5f, 0, 0.5f, 0, 1, 0}), square.Add({-0.5f, 0, 0.5f, 0, 1, 0}));
        return square;
    }();
    return mesh;
}

}  // namespace engine
