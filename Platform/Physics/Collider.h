#pragma once

#include <cstdint>
#include <memory>

#include "Engine/Math/Vector3.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Physics/BulletPool.h"
#include "Physics/PhysicMaterial.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A shape that takes part in contacts and triggers. It belongs to the first rigid body in its
// parents (attachedRigidbody) and is static without one. The object's world scale scales it.
class Collider : public Behaviour {
public:
    ~Collider() override;

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    // None means the default material.
    PhysicMaterial* material() const { return material_.get(); }
    void SetMaterial(PhysicMaterial* material) { material_ = material; }
    // The rigid body this collider moves with (the first in its parents) while it is in the
    // physics world.
    Rigidbody* attachedRigidbody() const;

    float friction() const;
    float bounciness() const;

    void Reflect(Reflector& reflector) override;

protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

    // The shape at the given world scale, centred on its own origin.
    virtual BulletPool::Ptr<btCollisionShape> MakeShape(BulletPool& pool, const Vector3& scale) const = 0;
    // Subclasses call this when a dimension changes at run time.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    Vector3 center_;
    bool isTrigger_ = false;
    Ref<PhysicMaterial> material_;

    // Kept by the physics world while the collider is in it.
    const std::uint64_t id_;  // creation order: the order of query results and of contact reports
    PhysicsWorld* world_ = nullptr;
    Ref<Rigidbody> attachedRigidbody_;
    BulletPool::Ptr<btCollisionShape> shape_;
    BulletPool::Ptr<btCollisionObject> standalone_;  // static colliders and triggers
    bool placed_ = false;
    bool shapeDirty_ = true;
    Vector3 builtScale_;
    int knownLayer_ = 0;
    std::uint64_t syncedStamp_ = 0;  // the transform's world stamp when its pose was last given to Bullet
    std::uint32_t membership_ = 0;   // counts its entries into the physics world
    int touches_ = 0;                // contacts and trigger overlaps it is in
    bool syncQueued_ = false;        // among the moved ones of the coming step
};

}  // namespace engine
