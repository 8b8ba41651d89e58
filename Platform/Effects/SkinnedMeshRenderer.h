#pragma once

#include "Effects/Renderer.h"
#include "Engine/Objects/Transform.h"

namespace engine {

// A renderer of a body bent by a skeleton (a character's body). With a root bone, the body is drawn
// from its bones: each bone with a collider as that collider's shape, each link from a bone to a
// child bone without a collider as a limb, and a bone at the end of a chain as a hand or a foot, all
// in the bones' current poses (so a ragdoll falls as a body). The first material dresses the torso
// and the arms, the second (dark when there is none) the hips and the legs; heads and hands are
// skin. Without a root bone the renderer draws its shape.
class SkinnedMeshRenderer final : public Renderer {
public:
    Transform* rootBone() const { return rootBone_.get(); }
    void SetRootBone(Transform* bone) { rootBone_ = bone; }

    void Reflect(Reflector& reflector) override;

private:
    Ref<Transform> rootBone_;
};

}  // namespace engine
