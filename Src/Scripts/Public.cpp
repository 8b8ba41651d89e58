/*
 * Writes a random idle number into the animator at start, or logs an error and leaves when there
 * is no animator.
 */
#include "Src/Scripts/Public.h"

#include "Animation/Animator.h"
#include "Engine/Math/Random.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Debug.h"

ENGINE_COMPONENT(Public, 0)

namespace {
constexpr int kIdleAnimations = 3;
}

void Public::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("anim", anim);
}

void Public::Start() {
    if (!anim) {
        engine::Debug::LogError("Public: no animator (anim) set", this);
        return;
    }
    // Both ends count, so 1, 2 and 3 can come up.
    anim->SetInteger("AnimationIdle", engine::Random::RangeInclusive(1, kIdleAnimations));
}
