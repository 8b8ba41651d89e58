#pragma once

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

// A team-mate footballer: it waves when the level starts, keeps facing the ball and stops when a
// pass reaches it.
class Ally : public OVBehaviour {
public:
    // The ball reached this ally by a pass: it stops where it stands.
    void DontMove();

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::Rigidbody> _rb;
};
