#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Indexed triangles with a normal per vertex. The unit solids are about the origin and one unit
// across: a cube, a sphere, a cylinder along y and a square in the x-z plane.
class PrimitiveMesh {
public:
    // Position and normal, side by side as the vertex buffer holds them.
    struct Vertex {
        float x, y, z;
        float nx, ny, nz;
    };

    static const PrimitiveMesh& Cube();
    static const PrimitiveMesh& Sphere();
    static const PrimitiveMesh& Cylinder();
    static const PrimitiveMesh& Square();

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint16_t>& indices() const { return indices_; }

private:
    std::uint16_t Add(const Vertex& vertex);
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c);
    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d);

    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
};

}  // namespace engine
