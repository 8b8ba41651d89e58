#include "Physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/Transform.h"
#include "Engine/Runtime/Debug.h"
#include "Physics/BulletMath.h"
#include "Physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr float kFallbackMass = 1.0f;

// Drag removes velocity in proportion to itself; Bullet's damping is the share lost per second.
float DampingFor(float drag) {
    return 1.0f - std::exp(-std::max(drag, 0.0f));
}

btVector3 FreeAxes(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    auto free = [&](RigidbodyConstraints axis) { return HasAny(constraints, axis) ? 0.0f : 1.0f; };
    return {free(x), free(y), free(z)};
}
}  // namespace

Rigidbody::Rigidbody()
    : bulletPool_(PhysicsWorld::current().bulletPool_),
      // Without a shape until it has colliders or goes into Bullet's world.
      body_(
          bulletPool_.Make<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass_, nullptr, nullptr))) {
    // Gravity is set per body, so that useGravity survives the world's own updates.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    body_->setUserPointer(this);  // how the physics world finds the body from Bullet's lists
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float mass) {
    mass_ = mass;
    ApplySettings();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = drag;
    ApplySettings();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag_ = angularDrag;
    ApplySettings();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    ApplySettings();
    Wake();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (isKinematic_ == isKinematic) return;
    isKinematic_ = isKinematic;
    // From now on it moves from where it is, not from where it was at the last step.
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    ApplySettings();
    Wake();
    if (world_) world_->KindChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    ApplySettings();
}

Vector3 Rigidbody::velocity() const {
    return ToVector3(body_->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    body_->setLinearVelocity(ToBullet(velocity));
    Wake();
}

Vector3 Rigidbody::angularVelocity() const {
    return ToVector3(body_->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    body_->setAngularVelocity(ToBullet(angularVelocity));
    Wake();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    AddForceAtPosition(force, centerOfMass(), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (isKinematic_) return;  // kinematic bodies go where their transform goes
    const btVector3 offset = ToBullet(position - centerOfMass());
    const btVector3 amount = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body_->applyForce(amount, offset);
            break;
        case ForceMode::Acceleration:
            body_->applyForce(amount * mass_, offset);
            break;
        case ForceMode::Impulse:
            body_->applyImpulse(amount, offset);
            break;
        case ForceMode::VelocityChange:
            body_->applyImpulse(amount * mass_, offset);
            break;
    }
    Wake();
}

Vector3 Rigidbody::centerOfMass() const {
    const Transform& t = transform();
    if (shapeOffset_.getOrigin().isZero()) return t.position();
    return ToVector3((ToBullet(t.position(), t.rotation()) * shapeOffset_).getOrigin());
}

void Rigidbody::MovePosition(const Vector3& position) {
    // The step moves the body to its transform, as a kinematic target or a teleport.
    transform().SetPosition(position);
}

void Rigidbody::Reflect(Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("mass", mass_);
    reflector.Field("drag", drag_);
    reflector.Field("angularDrag", angularDrag_);
    reflector.Field("useGravity", useGravity_);
    reflector.Field("isKinematic", isKinematic_);
    reflector.Field("constraints", constraints_);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::current().Add(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Rigidbody::ApplySettings() {
    if (!std::isfinite(mass_) || mass_ <= 0.0f) {
        Debug::LogError("Rigidbody mass must be positive, got " + std::to_string(mass_) + "; using 1", this);
        mass_ = kFallbackMass;
    }
    int flags = body_->getCollisionFlags();
    if (isKinematic_) {
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
        // setMassProps marks a massless body static; a kinematic one is moved every step instead.
        // It sleeps while its transform stays put; the step wakes it when code moves it.
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        btVector3 inertia(mass_, mass_, mass_);
        if (!parts_.empty()) body_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
        body_->setMassProps(mass_, inertia);
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body_->setCollisionFlags(flags);
    body_->updateInertiaTensor();
    const bool falls = useGravity_ && world_;
    body_->setGravity(falls ? ToBullet(world_->gravity()) : btVector3(0, 0, 0));
    body_->setDamping(DampingFor(drag_), DampingFor(angularDrag_));
    using C = RigidbodyConstraints;
    body_->setLinearFactor(
        FreeAxes(constraints_, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    body_->setAngularFactor(
        FreeAxes(constraints_, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
}

btCompoundShape& Rigidbody::compound() {
    if (!shape_) shape_ = bulletPool_.Make<btCompoundShape>();
    return *shape_;
}

void Rigidbody::Wake() {
    if (!isKinematic_) body_->activate(true);
}

ENGINE_COMPONENT(Rigidbody, 0)

}  // namespace engine
