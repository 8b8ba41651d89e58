#include "Animation/AnimatorSystem.h"

#include "Animation/Animator.h"
#include "Engine/Objects/Time.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) {
    animators_.Add(animator);
}

void AnimatorSystem::Remove(const Animator& animator) {
    animators_.Remove(animator);
}

void AnimatorSystem::AfterRoutines() {
    const float step = Time::deltaTime();
    if (step <= 0.0f) return;
    // An event handler may enable or disable animators; this frame steps the ones enabled now.
    animators_.ForEach([step](Animator& animator) {
        if (animator.isActiveAndEnabled()) animator.Step(step);
    });
}

}  // namespace engine
