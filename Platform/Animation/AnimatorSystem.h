#pragma once

#include "Engine/Objects/RefRegistry.h"
#include "Engine/Objects/World.h"

namespace engine {

class Animator;

// Steps every enabled animator once a frame, after the updates and delayed routines and before
// the late updates, in the order they were enabled.
class AnimatorSystem final : public WorldSystem {
public:
    void Add(Animator& animator);
    void Remove(const Animator& animator);
    void AfterRoutines() override;

private:
    RefRegistry<Animator> animators_;
};

}  // namespace engine
