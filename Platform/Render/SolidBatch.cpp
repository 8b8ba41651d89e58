/*
 * Gathers meshes as world-space vertices in ordinary memory and draws them with one indexed call.
 * A batch begins with Clear, grows with each Add and is left unchanged by Draw. The position,
 * normal and colour arrays must grow in step, as one index serves all three.
 */
#include "Render/SolidBatch.h"

#include <GL/gl.h>

#include "Engine/Math/Vector3.h"
#include "Render/PrimitiveMesh.h"

namespace engine {

namespace {

Vector3 Column(const Matrix4& model, int column) {
    return {model.m[4 * column], model.m[4 * column + 1], model.m[4 * column + 2]};
}

}  // namespace

void SolidBatch::Clear() {
    positions_.clear();
    normals_.clear();
    colors_.clear();
    indices_.clear();
}

void SolidBatch::Add(const PrimitiveMesh& mesh, const Matrix4& model, const Color& color) {
    const Vector3 x = Column(model, 0), y = Column(model, 1), z = Column(model, 2), at = Column(model, 3);
    // Normals turn with the transpose of the inverse, which is the cofactor matrix up to a factor
    // that the pipeline's normalisation takes away again (its sign kept, for mirrored solids).
    const float sign = Vector3::Dot(x, Vector3::Cross(y, z)) < 0 ? -1.0f : 1.0f;
    // Cross products need no inverse, so a solid flattened to zero height still has a normal for
    // its flat faces.
    const Vector3 nx = Vector3::Cross(y, z) * sign, ny = Vector3::Cross(z, x) * sign,
                  nz = Vector3::Cross(x, y) * sign;
    // A mesh's indices count from 0, so they are moved up by the vertices already held: after a
    // mesh of 24, the next starts at 24. At 32 bits they can pass the 16-bit range of a single
    // mesh.
    const auto first = static_cast<std::uint32_t>(positions_.size() / 3);
    for (const auto& vertex : mesh.vertices()) {
        const Vector3 position = at + x * vertex.x + y * vertex.y + z * vertex.z;
        const Vector3 normal = nx * vertex.nx + ny * vertex.ny + nz * vertex.nz;
        positions_.insert(positions_.end(), {position.x, position.y, position.z});
        normals_.insert(normals_.end(), {normal.x, normal.y, normal.z});
        colors_.insert(colors_.end(), {color.r, color.g, color.b, color.a});
    }
    for (const auto index : mesh.indices()) indices_.push_back(first + index);
}

void SolidBatch::Draw() const {
    if (indices_.empty()) return;
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions_.data());
    glNormalPointer(GL_FLOAT, 0, normals_.data());
    glColorPointer(4, GL_FLOAT, 0, colors_.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, indices_.data());
    glDisableClientState(GL_COLOR_ARRAY);
}

}  // namespace engine
