#include "Physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "Engine/Objects/Reflector.h"
#include "Physics/PhysicsWorld.h"
#include "Physics/Rigidbody.h"

namespace engine {

namespace {
std::uint64_t gNextColliderId = 1;
}  // namespace

Collider::Collider() : id_(gNextColliderId++) {}

Collider::~Collider() = default;

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    shapeDirty_ = true;
    if (placed_) transform().NotifyWatchers();  // the step builds the shape again
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    if (world_) world_->Replace(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return world_ ? GetComponentInParent<Rigidbody>() : nullptr;
}

float Collider::friction() const {
    return material_ ? material_->friction() : PhysicMaterial::kDefaultFriction;
}

float Collider::bounciness() const {
    return material_ ? material_->bounciness() : PhysicMaterial::kDefaultBounciness;
}

// Leaves the placed shape alone: content is read before the collider is placed, and Reflect also
// runs on live colliders to copy them and to find methods by name, which must not rebuild them.
void Collider::Reflect(Reflector& reflector) {
    Behaviour::Reflect(reflector);
    reflector.Field("isTrigger", isTrigger_);
    reflector.Field("material", material_);
    reflector.Field("center", center_);
}

void Collider::OnEnable() {
    PhysicsWorld::current().Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Collider::OnDestroy() {
    PhysicsWorld::current().Forget(*this);
}

// Moved under another body, or out from under one, the shape leaves the body it was part of.
void Collider::OnTransformParentChanged() {
    if (world_ && placed_ && !world_->PlacedOnItsBody(*this)) world_->Replace(*this);
}

}  // namespace engine
