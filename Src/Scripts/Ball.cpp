#include "Src/Scripts/Ball.h"

#include "Engine/GameObject.h"
#include "Physics/Collider.h"
#include "Physics/Rigidbody.h"

ENGINE_COMPONENT(Ball, 0)

void Ball::Awake() {
    OVBehaviour::Awake();
    col = GetComponent<engine::Collider>();
    Rb = GetComponent<engine::Rigidbody>();
}

void Ball::InitBall() {}

void Ball::Shoot(TypeShoot /*type*/, engine::Transform* /*pos*/) {}

void Ball::Boom() {}

void Ball::ShockBounce() {}
