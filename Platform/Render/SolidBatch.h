#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Math/Color.h"
#include "Render/Matrix4.h"

namespace engine {

class PrimitiveMesh;

// Many lit solids drawn as one: each mesh's vertices are moved into world space on the CPU, with
// its colour on every vertex, and the whole batch goes to OpenGL in a single draw call, in the
// order the solids were added (so that see-through ones keep their back-to-front order). A software
// renderer spends far more on each call than on each vertex.
class SolidBatch {
public:
    void Clear();
    void Add(const PrimitiveMesh& mesh, const Matrix4& model, const Color& color);
    // Under the current model-view matrix (the view alone) and with the vertex, normal and colour
    // arrays enabled.
    void Draw() const;

private:
    std::vector<float> positions_;
    std::vector<float> normals_;
    std::vector<float> colors_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
