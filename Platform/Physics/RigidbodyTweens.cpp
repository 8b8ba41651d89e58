/*
 * Builds a hop tween that reads and moves the body through a Ref, ties it to that body and steps
 * it on the physics clock.
 */
#include "Physics/RigidbodyTweens.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Physics/Rigidbody.h"
#include "Tween/Tweens.h"

namespace engine {

Tween RigidbodyTweens::Jump(Rigidbody& body, const Vector3& end, float height, int jumps, float duration) {
    // Both lambdas capture this Ref by value and test it before touching the body.
    Ref<Rigidbody> target(&body);
    auto tween = Tweens::Jump([target] { return target ? target->transform().position() : Vector3::zero(); },
                              [target](const Vector3& position) {
                                  if (target) target->MovePosition(position);
                              },
                              end, height, jumps, duration);
    tween.SetTarget(body).SetUpdate(UpdateClock::PhysicsStep);
    return tween;
}

}  // namespace engine
