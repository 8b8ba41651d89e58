/*
 * Turns the ally towards the player's ball on the ground plane each frame and, once a pass
 * arrives, freezes its body.
 */
#include "Src/Scripts/Ally.h"

#include "Animation/Animator.h"
#include "Engine/Runtime/Debug.h"
#include "Physics/Rigidbody.h"
#include "Src/Scripts/Ball.h"
#include "Src/Scripts/Player/Player.h"

ENGINE_COMPONENT(Ally, 0)

void Ally::Start() {
    _anim = GetComponentInChildren<engine::Animator>();
    _rb = GetComponent<engine::Rigidbody>();
    if (_anim) {
        _anim->SetTrigger("Sign");
    } else {
        engine::Debug::LogError("Ally: no Animator on the ally or below it", this);
    }
}

void Ally::Update() {
    const Ball* ball = player() ? player()->ball.get() : nullptr;
    if (!ball) return;
    const auto here = transform().position();
    const auto there = ball->transform().position();
    // Height is dropped so the ally turns about the vertical axis without tilting towards a ball
    // in the air.
    const engine::Vector3 toBall{there.x - here.x, 0.0f, there.z - here.z};
    // Right above or below the ally the direction is undefined: keep the current heading.
    if (toBall.magnitude() <= 0.0f) return;
    transform().SetRotation(engine::Quaternion::LookRotation(toBall, engine::Vector3::up()));
}

void Ally::DontMove() {
    if (_anim) _anim->SetTrigger("RunToStop");
    if (_rb) {
        // A kinematic body ignores forces and collisions, so knocks no longer shift the ally.
        _rb->SetIsKinematic(true);
        _rb->SetUseGravity(false);
    }
}
