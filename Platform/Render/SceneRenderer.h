#pragma once

#include <string_view>
#include <vector>

#include "Engine/Math/Color.h"
#include "Render/Matrix4.h"
#include "Render/SolidBatch.h"

namespace engine {

class GameObject;
class ParticleSystem;
class PrimitiveMesh;
class Renderer;
class SkinnedMeshRenderer;
class Transform;

// Draws the world as the screen camera sees it: every shown renderer as a lit solid in its
// material's colour and its object's pose (see RendererShape), the see-through ones last and
// farthest first, and every playing particle effect as a handful of billboards.
class SceneRenderer {
public:
    static constexpr float kVerticalFov = 60.0f;
    static constexpr float kNearPlane = 0.3f;
    static constexpr float kFarPlane = 1000.0f;
    static constexpr Color kSky{0.53f, 0.75f, 0.92f};

    SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Draw(int width, int height);

private:
    struct Solid {
        const PrimitiveMesh* mesh;
        Matrix4 model;
        Color color;
        float distance;  // from the camera, for the see-through ones
    };

    // How a body drawn from its bones is dressed and moving.
    struct Figure {
        Color shirt;
        Color shorts;
        std::string_view motion;
        float seconds = 0;
        float length = 1;
        float distance = 0;
    };

    void Collect(const Renderer& renderer, const Vector3& eye);
    void AddShape(const Renderer& renderer, const Matrix4& pose, const Color& color, float distance);
    // The collider's shape in the pose of its object; false when the object has no collider.
    bool AddColliderShape(const GameObject& on, const Matrix4& pose, const Color& color, float distance);
    // A capsule along the y axis of `axis`, centred on its origin.
    void AddCapsule(const Matrix4& axis, float radius, float height, const Color& color, float distance);
    void AddFigure(const SkinnedMeshRenderer& body, const Transform& rootBone, float distance);
    void AddBone(const Transform& bone, const Matrix4& parentPose, const Figure& figure);
    void DrawSolids(const std::vector<Solid>& solids);
    static void DrawParticles(const std::vector<ParticleSystem*>& effects, const Transform& camera);

    std::vector<Solid> opaque_;
    std::vector<Solid> seeThrough_;
    SolidBatch batch_;
};

}  // namespace engine
