#pragma once

#include <vector>

namespace engine {

// Triangles with a normal per vertex, drawn from client arrays. The unit solids are about the
// origin and one unit across: a cube, a sphere, a cylinder along y and a square in the x-z plane.
class PrimitiveMesh {
public:
    static const PrimitiveMesh& Cube();
    static const PrimitiveMesh& Sphere();
    static const PrimitiveMesh& Cylinder();
    static const PrimitiveMesh& Square();

    // Under the current model-view matrix and colour.
    void Draw() const;

private:
    void Add(float x, float y, float z, float nx, float ny, float nz);

    std::vector<float> positions_;
    std::vector<float> normals_;
};

}  // namespace engine
