#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <LinearMath/btTransform.h>

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Physics/BulletPool.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // mass times acceleration, spread over the next step
    Acceleration,    // like Force, ignoring the mass
    Impulse,         // a change of momentum, now
    VelocityChange,  // like Impulse, ignoring the mass
};

// Axes a body may not move along or turn about, in world space; combine with |. None frees all.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<int>(set) & static_cast<int>(flags)) != 0;
}

// Puts its object under the simulation: the colliders on it and below it (down to the next rigid
// body) move with it. A kinematic body follows its transform and pushes dynamic ones.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    // Linear damping: the share of velocity lost per second grows with it.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Also turns the body when the point is off its centre.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // Moves the body on the next step: a kinematic one sweeps there, pushing what is in the way;
    // a dynamic one is placed there, keeping its velocity.
    void MovePosition(const Vector3& position);

    void Reflect(Reflector& reflector) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // Brings mass, inertia, gravity, damping and axis locks of the Bullet body in line.
    void ApplySettings();
    void Wake();
    // The compound that Bullet moves when the body has no collider or several; made on first use.
    btCompoundShape& compound();
    // Where forces act: the centre of the shape Bullet moves.
    Vector3 centerOfMass() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

    // The shape Bullet moves: the one collider's own shape, or this compound of several (empty
    // without colliders). Bullet's pose of the body is the transform's pose times shapeOffset_.
    // Most bodies never need the compound (one collider, or kinematic without any and so outside
    // Bullet), so it is made only when they do: a level holds many bodies, and each compound is
    // two more blocks to write when it is built and to read back when it is torn down.
    BulletPool::Ptr<btCompoundShape> shape_;
    std::vector<Ref<Collider>> parts_;
    btTransform shapeOffset_ = btTransform::getIdentity();
    BulletPool& bulletPool_;  // its physics world's, which all its Bullet objects come from
    BulletPool::Ptr<btRigidBody> body_;
    PhysicsWorld* world_ = nullptr;
    // The pose last taken from or given to the transform; a different one means code moved it.
    Vector3 syncedPosition_;
    Quaternion syncedRotation_;
    std::uint64_t syncedStamp_ = 0;
    bool pairsMade_ = false;   // Bullet has stepped it since it came into Bullet's world
    bool syncQueued_ = false;  // among the moved ones of the coming step
    size_t slot_ = 0;          // its place in the physics world's list of bodies
};

}  // namespace engine
