/*
 * Turns the objects of the active and persistent scenes into coloured solids each frame and draws
 * them with fixed-function OpenGL. Collect sends a body with bones to AddFigure and AddBone and
 * anything else to AddShape, and their solids end in one of two lists, opaque or see-through. The
 * lists are culled, the see-through one is sorted, and each is drawn as one batch, with the
 * particles last. The order matters, as see-through solids and particles are tested against the
 * depth that the opaque ones wrote.
 */
#include "Render/SceneRenderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "Animation/Animator.h"
#include "Animation/AnimatorController.h"
#include "Cameras/Camera.h"
#include "Cameras/CameraSystem.h"
#include "Effects/ParticleSystem.h"
#include "Effects/Renderer.h"
#include "Effects/SkinnedMeshRenderer.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Scene.h"
#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"
#include "Physics/BoxCollider.h"
#include "Physics/CapsuleCollider.h"
#include "Physics/SphereCollider.h"
#include "Render/BodyPose.h"
#include "Render/PrimitiveMesh.h"

namespace engine {

namespace {

// Sunlight from above, a little from the camera's side, so that the tops of things show their own
// colour and their sides are shaded.
constexpr float kToLight[4] = {0.3f, 1.0f, -0.6f, 0.0f};
// Ambient and diffuse add up to 1, so a face turned straight to the light shows its full colour
// and one turned away keeps 0.4 of it.
constexpr float kAmbient[4] = {0.4f, 0.4f, 0.4f, 1.0f};
constexpr float kDiffuse[4] = {0.6f, 0.6f, 0.6f, 1.0f};
constexpr float kNoSceneAmbient[4] = {0.0f, 0.0f, 0.0f, 1.0f};  // the light's own ambient is all there is

// Bodies drawn from their bones: the dark shorts of a kit without a second colour, skin, and the
// thickness of limbs without a collider of their own.
constexpr Color kShorts{0.12f, 0.12f, 0.18f, 1.0f};
constexpr Color kSkin{0.93f, 0.76f, 0.62f, 1.0f};
constexpr float kLimbRadius = 0.06f;
constexpr float kJointRadius = 0.05f;
constexpr float kHiddenJoint = 0.2f;  // a shorter joint to a body part lies inside the parts it joins
constexpr float kRoundedCapsulesUpTo = 25.0f;  // metres from the camera; hands too
constexpr float kHandRadius = 0.065f;

// Every primitive mesh lies within this distance of its origin (a unit cube's half diagonal).
constexpr float kMeshReach = 0.87f;

constexpr int kBillboardsPerEffect = 6;
constexpr float kBillboardSize = 0.35f;
constexpr Color kParticleColor{1.0f, 0.92f, 0.55f, 0.75f};

// Applies no filter of its own: Draw checks that a renderer is active and enabled, and
// DrawParticles that an effect is playing.
template <class T>
std::vector<T*> ShownInScenes() {
    auto& world = World::current();
    std::vector<T*> found;
    for (auto* scene : {&world.activeScene(), &world.persistentScene()}) {
        for (auto* root : scene->GetRootGameObjects()) {
            for (auto* component : root->template GetComponentsInChildren<T>()) found.push_back(component);
        }
    }
    return found;
}

// Turns the y axis onto x for 0 and onto z for 2. Its sign does not matter, as a capsule is the
// same at both ends.
Quaternion AxisFromY(int direction) {
    if (direction == 0) return Quaternion::Euler(0, 0, 90);
    if (direction == 2) return Quaternion::Euler(90, 0, 0);
    return Quaternion::identity();
}

// Whether a primitive mesh (within a unit sphere about its origin) under this model-view matrix
// may show: its bounding sphere is not wholly behind the eye nor wholly beside the view.
bool InView(const Matrix4& modelView, float aspect) {
    const auto& m = modelView.m;
    const float scale =
        std::sqrt(std::max({m[0] * m[0] + m[1] * m[1] + m[2] * m[2], m[4] * m[4] + m[5] * m[5] + m[6] * m[6],
                            m[8] * m[8] + m[9] * m[9] + m[10] * m[10]}));
    const float radius = kMeshReach * scale;
    const float depth = -m[14];  // OpenGL's eye looks down -z
    if (depth < -radius) return false;
    const float halfHeight =
        std::tan(0.5f * SceneRenderer::kVerticalFov * std::numbers::pi_v<float> / 180.0f);
    // The sphere against the view's side planes, each a little wider for its radius.
    auto within = [&](float offset, float halfExtent) {
        // A side plane is slanted, so the radius counts for radius * sqrt(1 + halfExtent *
        // halfExtent) when measured sideways. A unit cube 10 ahead of the eye, with a half height
        // of 0.577, passes up to 5.77 + 1.0, about 6.8, above or below the view's axis.
        return std::abs(offset) <= depth * halfExtent + radius * std::sqrt(1 + halfExtent * halfExtent);
    };
    return within(m[12], halfHeight * aspect) && within(m[13], halfHeight);
}

void SetColor(const Color& color) {
    glColor4f(color.r, color.g, color.b, color.a);
}

}  // namespace

void SceneRenderer::Draw(int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(kSky.r, kSky.g, kSky.b, 1.0f);
    // Clearing the depth works only while the depth mask is on, which is why this method turns it
    // on again at its end.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    auto* camera = World::current().System<CameraSystem>().screenCamera();
    // Without a camera the frame is plain sky. A zero height has to stop here too, as the aspect
    // divides by it.
    if (!camera || width <= 0 || height <= 0) return;
    const Transform& eye = camera->transform();

    opaque_.clear();
    seeThrough_.clear();
    for (auto* renderer : ShownInScenes<Renderer>()) {
        if (renderer->isActiveAndEnabled()) Collect(*renderer, eye.position());
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Matrix4 view = Matrix4::View(eye.position(), eye.rotation());
    for (auto* solids : {&opaque_, &seeThrough_}) {
        std::erase_if(*solids, [&](const Solid& solid) { return !InView(view * solid.model, aspect); });
    }
    // Blending mixes each solid with what is already drawn behind it, so the farthest goes first;
    // the distance is that of the object's origin, shared by all its parts.
    std::ranges::sort(seeThrough_, std::ranges::greater{}, &Solid::distance);

    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(Matrix4::Perspective(kVerticalFov, aspect, kNearPlane, kFarPlane).data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(view.data());
    // OpenGL transforms a light's position by the model-view matrix loaded at that moment, so this
    // has to come after the view; under another matrix the sun would stand elsewhere.
    glLightfv(GL_LIGHT0, GL_POSITION, kToLight);  // in world axes, under the view

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // The batch's normals are not of unit length; without this the brightness would change with a
    // solid's scale.
    glEnable(GL_NORMALIZE);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, kNoSceneAmbient);
    glLightfv(GL_LIGHT0, GL_AMBIENT, kAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, kDiffuse);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);

    DrawSolids(opaque_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through solids still test the depth but do not write it, so they cut away neither one
    // another nor the particles drawn after them.
    glDepthMask(GL_FALSE);
    DrawSolids(seeThrough_);

    glDisableClientState(GL_NORMAL_ARRAY);
    glDisable(GL_LIGHTING);
    glLoadMatrixf(view.data());
    DrawParticles(ShownInScenes<ParticleSystem>(), eye);
    // The vertex pointer may refer to memory local to DrawParticles, which is gone by now, so
    // nothing may draw with it from here on.
    glDisableClientState(GL_VERTEX_ARRAY);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::Collect(const Renderer& renderer, const Vector3& eye) {
    const Transform& transform = renderer.transform();
    const float distance = Vector3::Distance(transform.position(), eye);
    const auto* body = dynamic_cast<const SkinnedMeshRenderer*>(&renderer);
    if (const auto* root = body ? body->rootBone() : nullptr) return AddFigure(*body, *root, distance);
    const auto* material = renderer.sharedMaterial();
    const Color color = material ? material->color() : Color::white();
    AddShape(renderer, Matrix4::TRS(transform.position(), transform.rotation(), transform.lossyScale()),
             color, distance);
}

// Size and centre are in the object's own space, so they stand to the right of the pose. With
// FromCollider, an object that has no box, sphere or capsule collider falls back to a unit cube in
// its pose.
void SceneRenderer::AddShape(const Renderer& renderer, const Matrix4& pose, const Color& color,
                             float distance) {
    auto add = [&](const PrimitiveMesh& mesh, const Matrix4& local) {
        (color.a < 1.0f ? seeThrough_ : opaque_).push_back({&mesh, pose * local, color, distance});
    };
    const Vector3& size = renderer.size();
    const Vector3& center = renderer.center();
    switch (renderer.shape()) {
        case RendererShape::Box:
            return add(PrimitiveMesh::Cube(), Matrix4::Translate(center) * Matrix4::Scale(size));
        case RendererShape::Sphere:
            return add(PrimitiveMesh::Sphere(), Matrix4::Translate(center) * Matrix4::Scale(size));
        case RendererShape::Plane:
            return add(PrimitiveMesh::Square(), Matrix4::Translate(center) * Matrix4::Scale(size));
        case RendererShape::Capsule:
            return AddCapsule(pose * Matrix4::Translate(center), 0.5f * std::max(size.x, size.z), size.y,
                              color, distance);
        case RendererShape::FromCollider:
            break;
    }
    if (!AddColliderShape(renderer.gameObject(), pose, color, distance))
        add(PrimitiveMesh::Cube(), Matrix4());
}

// The first kind found wins, in the order box, sphere, capsule. On false nothing was added, and
// the caller chooses what to show instead.
bool SceneRenderer::AddColliderShape(const GameObject& on, const Matrix4& pose, const Color& color,
                                     float distance) {
    auto& into = color.a < 1.0f ? seeThrough_ : opaque_;
    if (const auto* box = on.GetComponent<BoxCollider>()) {
        into.push_back({&PrimitiveMesh::Cube(),
                        pose * Matrix4::Translate(box->center()) * Matrix4::Scale(box->size()), color,
                        distance});
    } else if (const auto* sphere = on.GetComponent<SphereCollider>()) {
        const float diameter = 2.0f * sphere->radius();
        into.push_back(
            {&PrimitiveMesh::Sphere(),
             pose * Matrix4::Translate(sphere->center()) * Matrix4::Scale({diameter, diameter, diameter}),
             color, distance});
    } else if (const auto* capsule = on.GetComponent<CapsuleCollider>()) {
        AddCapsule(
            pose * Matrix4::Translate(capsule->center()) * Matrix4::Rotate(AxisFromY(capsule->direction())),
            capsule->radius(), capsule->height(), color, distance);
    } else {
        return false;
    }
    return true;
}

void SceneRenderer::AddCapsule(const Matrix4& axis, float radius, float height, const Color& color,
                               float distance) {
    auto& into = color.a < 1.0f ? seeThrough_ : opaque_;
    const float diameter = 2.0f * radius;
    // Far away, where its rounded ends would be a pixel or two, a capsule is a box.
    if (distance > kRoundedCapsulesUpTo) {
        into.push_back(
            {&PrimitiveMesh::Cube(), axis * Matrix4::Scale({diameter, height, diameter}), color, distance});
        return;
    }
    // The height counts both rounded ends: radius 0.3 and height 1.8 leave a shaft of 1.2 with
    // balls centred at -0.6 and 0.6, reaching 0.9 each way. A height below the diameter leaves no
    // shaft, and both balls sit at the centre.
    const float shaft = std::max(height - diameter, 0.0f);
    into.push_back(
        {&PrimitiveMesh::Cylinder(), axis * Matrix4::Scale({diameter, shaft, diameter}), color, distance});
    for (const float end : {-0.5f * shaft, 0.5f * shaft}) {
        into.push_back(
            {&PrimitiveMesh::Sphere(),
             axis * Matrix4::Translate({0, end, 0}) * Matrix4::Scale({diameter, diameter, diameter}), color,
             distance});
    }
}

void SceneRenderer::AddFigure(const SkinnedMeshRenderer& body, const Transform& rootBone, float distance) {
    const auto& materials = body.sharedMaterials();
    auto colorAt = [&](size_t slot, const Color& otherwise) {
        return slot < materials.size() && materials[slot] ? materials[slot]->color() : otherwise;
    };
    // Without an active animator and a state of the current name these values stand: no motion,
    // time 0 and a length of 1.
    Figure figure{colorAt(0, Color::white()), colorAt(1, kShorts), {}, 0, 1, distance};
    // The animator that plays the body: on the renderer's object or on its rig below it.
    const auto* animator = body.GetComponent<Animator>();
    if (!animator) animator = body.GetComponentInChildren<Animator>();
    if (animator && animator->isActiveAndEnabled() && animator->controller()) {
        for (const auto& state : animator->controller()->states()) {
            if (state.name != animator->currentStateName()) continue;
            figure.motion = state.motion;
            figure.seconds = static_cast<float>(animator->currentStateTime());
            figure.length = state.length;
        }
    }
    // AddBone builds each pose from the one above it, so the walk begins with the world pose of
    // the root bone's parent, or the identity when it has none.
    const auto* parent = rootBone.parent();
    AddBone(rootBone,
            parent ? Matrix4::TRS(parent->position(), parent->rotation(), parent->lossyScale()) : Matrix4(),
            figure);
}

// Adds one bone's solids and, by calling itself, those of the chain below it. The turn goes into
// the pose and not into the transforms, so the scene stays unchanged, and the turned pose is
// handed on, so a turned arm carries its hand along.
void SceneRenderer::AddBone(const Transform& bone, const Matrix4& parentPose, const Figure& figure) {
    const auto part = BodyPose::PartOf(bone.gameObject().name());
    const Quaternion turn = BodyPose::Turn(figure.motion, part, figure.seconds, figure.length);
    const Matrix4 pose =
        parentPose * Matrix4::TRS(bone.localPosition(), bone.localRotation() * turn, bone.localScale());
    using Part = BodyPose::Part;
    const bool skin =
        part == Part::Head || part == Part::Other;  // the head, and the hands at the chains' ends
    const bool lower = part == Part::Hips || part == Part::LeftLeg || part == Part::RightLeg;
    const Color dress = skin ? kSkin : lower ? figure.shorts : figure.shirt;
    const bool shaped = AddColliderShape(bone.gameObject(), pose, dress, figure.distance);
    for (size_t i = 0; i < bone.childCount(); ++i) {
        const Transform& child = *bone.GetChild(i);
        // Each link to a child bone is a limb (an arm from the shoulder to the hand) or, to a child with
        // a body of its own, a thinner joint (the neck); joints inside a body's shape stay hidden.
        const Vector3 link = child.localPosition();
        const bool limb = !child.GetComponent<Collider>();
        // Both limits are above zero, so FromToRotation never gets a link without a direction.
        if (link.magnitude() > (limb ? kLimbRadius : kHiddenJoint)) {
            const Matrix4 axis = pose * Matrix4::Translate(link * 0.5f) *
                                 Matrix4::Rotate(Quaternion::FromToRotation(Vector3::up(), link));
            // A limb gets one radius more at each end, which centres its rounded ends on the two
            // bones: a link of 0.3 gives a height of 0.42 and, less 0.12 for the ends, a shaft of
            // 0.3. A joint is just as long as its link.
            AddCapsule(axis, limb ? kLimbRadius : kJointRadius,
                       link.magnitude() + (limb ? 2 * kLimbRadius : 0), limb ? figure.shirt : kSkin,
                       figure.distance);
        }
        AddBone(child, pose, figure);
    }
    // A bone at a chain's end without a shape of its own gets a ball, left out at the distance
    // where capsules become boxes.
    if (!shaped && bone.childCount() == 0 && figure.distance <= kRoundedCapsulesUpTo) {
        const float diameter = 2.0f * kHandRadius;
        opaque_.push_back({&PrimitiveMesh::Sphere(), pose * Matrix4::Scale({diameter, diameter, diameter}),
                           dress, figure.distance});
    }
}

// Both lists use the one batch in turn, which works because OpenGL has read the arrays by the time
// Draw returns.
void SceneRenderer::DrawSolids(const std::vector<Solid>& solids) {
    batch_.Clear();
    for (const auto& solid : solids) batch_.Add(*solid.mesh, solid.model, solid.color);
    batch_.Draw();
}

// Positions follow from the clock and the index alone, so nothing is kept for a spark between
// frames.
void SceneRenderer::DrawParticles(const std::vector<ParticleSystem*>& effects, const Transform& camera) {
    const Vector3 right = camera.right() * (0.5f * kBillboardSize);
    const Vector3 up = camera.up() * (0.5f * kBillboardSize);
    const auto time = static_cast<float>(Time::time());
    std::vector<float> corners;
    for (const auto* effect : effects) {
        if (!effect->isPlaying()) continue;
        const Vector3 origin = effect->transform().position();
        for (int i = 0; i < kBillboardsPerEffect; ++i) {
            // Sparks circling and bobbing about the effect's object.
            const float angle = time * 3.0f + static_cast<float>(i) * 6.2832f / kBillboardsPerEffect;
            const Vector3 at = origin + camera.right() * (0.4f * std::cos(angle)) +
                               camera.up() * (0.3f * std::sin(angle * 1.7f));
            for (const Vector3& corner : {at - right - up, at + right - up, at + right + up, at - right - up,
                                          at + right + up, at - right + up}) {
                corners.insert(corners.end(), {corner.x, corner.y, corner.z});
            }
        }
    }
    if (corners.empty()) return;
    // Drawing with a colour array leaves the current colour undefined, so it has to be set here.
    SetColor(kParticleColor);
    glVertexPointer(3, GL_FLOAT, 0, corners.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size() / 3));
}

}  // namespace engine
