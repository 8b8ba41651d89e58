#include "Animation/AnimatorSystem.h"

#include "Animation/Animator.h"
#include "Engine/Time.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) {
    animators_.emplace_back(&animator);
}

void AnimatorSystem::Remove(const Animator& animator) {
    RemoveFromRefs(animators_, animator);
}

void AnimatorSystem::AfterRoutines() {
    const float step = Time::deltaTime();
    if (step <= 0.0f) return;
    // An event handler may enable or disable animators; this frame steps the ones enabled now.
    const auto animators = animators_;
    for (const auto& animator : animators) {
        if (auto* live = animator.get(); live && live->isActiveAndEnabled()) live->Step(step);
    }
}

}  // namespace engine
