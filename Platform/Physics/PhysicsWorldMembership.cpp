// The physics world's members: colliders and bodies coming and going, and the placement of each
// collider on the body it moves with.
#include <algorithm>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "Engine/Objects/GameObject.h"
#include "Physics/PhysicsWorld.h"
#include "Physics/PhysicsWorldShared.h"
#include "Physics/ProxyPairCache.h"
#include "Physics/Rigidbody.h"

namespace engine {

void PhysicsWorld::Add(Collider& collider) {
    collider.world_ = this;
    collider.placed_ = false;
    ++collider.membership_;
    // Ids grow, so a new collider goes last; one that comes back takes its old place in the order.
    if (colliders_.empty() || colliders_.back().id < collider.id_) {
        colliders_.push_back({collider.id_, &collider});
    } else {
        const auto at = std::ranges::lower_bound(colliders_, collider.id_, {}, &ColliderSlot::id);
        if (at != colliders_.end() && at->id == collider.id_) {
            at->collider = &collider;
            --emptySlots_;
        } else {
            colliders_.insert(at, {collider.id_, &collider});
        }
    }
    placementDirty_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    Unplace(collider);
    collider.world_ = nullptr;
    const auto at = std::ranges::lower_bound(colliders_, collider.id_, {}, &ColliderSlot::id);
    if (at != colliders_.end() && at->id == collider.id_ && at->collider.get()) {
        at->collider.reset();
        ++emptySlots_;
    }
    // Its contacts and overlaps end silently (a collider that leaves reports no exits): the next
    // step drops them.
    if (collider.touches_ > 0) touchesLeft_ = true;
}

void PhysicsWorld::Forget(const Collider& collider) {
    const std::uint64_t id = collider.id_;
    for (auto pair = ignoredPairs_.begin(); pair != ignoredPairs_.end();) {
        if (pair->first != id && pair->second != id) {
            ++pair;
            continue;
        }
        const std::uint64_t partner = pair->first == id ? pair->second : pair->first;
        pair = ignoredPairs_.erase(pair);
        if (partner != id) CountIgnoredPair(partner, -1);
    }
    ignoredPairCounts_.erase(id);
}

void PhysicsWorld::Replace(Collider& collider) {
    Unplace(collider);
    placementDirty_ = true;
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
    rigidbody.world_ = this;
    rigidbody.slot_ = bodies_.size();
    bodies_.emplace_back(&rigidbody);
    TakePose(rigidbody);
    rigidbody.body_->setUserIndex(kAwakeAtLastStep);
    const btTransform pose = ToBullet(rigidbody.syncedPosition_, rigidbody.syncedRotation_);
    rigidbody.body_->setWorldTransform(pose);
    rigidbody.body_->setInterpolationWorldTransform(pose);
    rigidbody.ApplySettings();
    UpdateSimulated(rigidbody);
    // Colliders below it that were static so far now move with it.
    placementDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
    TakeOutOfBullet(rigidbody);
    rigidbody.world_ = nullptr;
    for (const auto& part : std::vector<Ref<Collider>>(rigidbody.parts_)) {
        if (auto* collider = part.get()) Unplace(*collider);
    }
    if (rigidbody.slot_ < bodies_.size() && bodies_[rigidbody.slot_].get() == &rigidbody) {
        bodies_[rigidbody.slot_].reset();
        ++emptySlots_;
    }
    placementDirty_ = true;
}

void PhysicsWorld::TakePose(Rigidbody& rigidbody) {
    const Transform& transform = rigidbody.transform();
    const auto [position, rotation] = transform.WorldPose();
    rigidbody.syncedPosition_ = position;
    rigidbody.syncedRotation_ = rotation;
    rigidbody.syncedStamp_ = transform.worldStamp();
}

// A kinematic body without colliders touches nothing and moves nothing (a rig's bones): Bullet
// need not know it until it gets a collider or turns dynamic.
void PhysicsWorld::UpdateSimulated(Rigidbody& rigidbody) {
    btRigidBody& body = *rigidbody.body_;
    const bool simulated = rigidbody.world_ == this && (!rigidbody.isKinematic_ || !rigidbody.parts_.empty());
    if (simulated == body.isInWorld()) return;
    if (!simulated) {
        TakeOutOfBullet(rigidbody);
        return;
    }
    TakePose(rigidbody);
    if (!body.getCollisionShape()) body.setCollisionShape(&rigidbody.compound());  // no collider yet
    const btTransform pose =
        ToBullet(rigidbody.syncedPosition_, rigidbody.syncedRotation_) * rigidbody.shapeOffset_;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    rigidbody.pairsMade_ = false;
    enteredBullet_.emplace_back(&rigidbody);
    world_->addRigidBody(&body, kBodyGroup, kBodyMask);
    rigidbody.transform().AddWatch(1);
    body.activate(true);
}

void PhysicsWorld::TakeOutOfBullet(Rigidbody& rigidbody) {
    if (!rigidbody.body_->isInWorld()) return;
    world_->removeRigidBody(rigidbody.body_.get());
    rigidbody.transform().AddWatch(-1);
}

void PhysicsWorld::KindChanged(Rigidbody& rigidbody) {
    UpdateSimulated(rigidbody);
    for (const auto& part : rigidbody.parts_) {
        if (const Collider* collider = part.get()) UpdateFilter(*collider);
    }
    contactsStale_ = true;
}

// Drops the empty slots once they are as many as the members, so that leaving stays cheap.
void PhysicsWorld::CompactMembers() {
    if (emptySlots_ * 2 < colliders_.size() + bodies_.size()) return;
    emptySlots_ = 0;
    std::erase_if(colliders_, [](const ColliderSlot& slot) { return !slot.collider.get(); });
    std::erase_if(bodies_, [](const Ref<Rigidbody>& body) { return !body.get(); });
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody& body = *bodies_[i].get();
        if (std::exchange(body.slot_, i) == i) continue;
        for (const auto& part : body.parts_) {  // the slot names the body in their filters
            if (const Collider* collider = part.get()) UpdateFilter(*collider);
        }
    }
}

// ---- Placement: which body a collider moves with, and its Bullet shape ----

void PhysicsWorld::PlaceColliders() {
    if (!std::exchange(placementDirty_, false)) return;
    for (auto& slot : colliders_) {
        Collider* collider = slot.collider.get();
        if (!collider) continue;
        if (PlacedOnItsBody(*collider)) continue;
        Unplace(*collider);
        Place(*collider);
    }
}

Rigidbody* PhysicsWorld::BodyFor(const Collider& collider) const {
    Rigidbody* body = collider.GetComponentInParent<Rigidbody>();
    return body && body->world_ == this ? body : nullptr;
}

bool PhysicsWorld::PlacedOnItsBody(const Collider& collider) const {
    return collider.placed_ && collider.attachedRigidbody_.get() == BodyFor(collider);
}

void PhysicsWorld::Place(Collider& collider) {
    collider.builtScale_ = collider.transform().lossyScale();
    collider.shape_ = collider.MakeShape(bulletPool_, collider.builtScale_);
    collider.shape_->setUserPointer(&collider);
    collider.shapeDirty_ = false;
    collider.knownLayer_ = collider.gameObject().layer();
    collider.syncedStamp_ = collider.transform().worldStamp();
    Rigidbody* body = BodyFor(collider);
    collider.attachedRigidbody_ = body;
    UpdateFilter(collider);
    if (collider.isTrigger_ || !body) {
        AddStandalone(collider);
    } else {
        body->parts_.emplace_back(&collider);
        RebuildShape(*body);
    }
    if (collider.isTrigger_) {
        const auto at = std::ranges::lower_bound(triggers_, collider.id_, {}, &Collider::id_);
        triggers_.insert(at, &collider);
    }
    collider.placed_ = true;
    collider.transform().AddWatch(1);
}

void PhysicsWorld::AddStandalone(Collider& collider) {
    auto object = bulletPool_.Make<btCollisionObject>();
    object->setCollisionShape(collider.shape_.get());
    object->setWorldTransform(ColliderPose(collider));
    int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (collider.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Asleep, as Bullet keeps its own static bodies, so that pairs of it with sleeping bodies rest.
    object->setActivationState(ISLAND_SLEEPING);
    world_->addCollisionObject(object.get(), kStaticGroup, collider.isTrigger_ ? kTriggerMask : kStaticMask);
    collider.standalone_ = std::move(object);
}

// A body with one collider moves that collider's own shape, so that Bullet tests it directly and
// keeps its contacts from step to step; a body with several moves a compound of them.
void PhysicsWorld::RebuildShape(Rigidbody& rigidbody) {
    rescanTouches_ = true;  // the shape's children may stand for other colliders now
    if (btCompoundShape* compound = rigidbody.shape_.get()) {
        while (compound->getNumChildShapes() > 0)
            compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
    }
    std::erase_if(rigidbody.parts_, [](const Ref<Collider>& part) { return !part.get(); });
    if (!rigidbody.body_->isInWorld()) TakePose(rigidbody);  // its pose is not kept outside Bullet
    const btTransform bodyPose = ToBullet(rigidbody.syncedPosition_, rigidbody.syncedRotation_);
    const btTransform toBody = bodyPose.inverse();
    btCollisionShape* shape = nullptr;
    rigidbody.shapeOffset_.setIdentity();
    if (rigidbody.parts_.size() == 1) {
        Collider& part = *rigidbody.parts_.front().get();
        shape = part.shape_.get();
        rigidbody.shapeOffset_ = toBody * ColliderPose(part);
    } else {
        btCompoundShape& compound = rigidbody.compound();
        for (const auto& part : rigidbody.parts_)
            compound.addChildShape(toBody * ColliderPose(*part.get()), part.get()->shape_.get());
        shape = &compound;
    }
    btRigidBody& body = *rigidbody.body_;
    // Bullet keeps what it knows of a body's pairs by shape: a new shape starts them afresh. The
    // body keeps its place in Bullet's order, on which the solver's results depend.
    if (body.isInWorld() && rigidbody.pairsMade_ && body.getCollisionShape() != shape)
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(),
                                                                    dispatcher_.get());
    body.setCollisionShape(shape);
    const btTransform pose = bodyPose * rigidbody.shapeOffset_;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    rigidbody.ApplySettings();  // the inertia follows the shape
    if (body.isInWorld()) world_->updateSingleAabb(&body);
    UpdateSimulated(rigidbody);
    rigidbody.Wake();
}

void PhysicsWorld::Unplace(Collider& collider) {
    if (!collider.placed_) return;
    collider.placed_ = false;
    collider.shape_->setUserIndex(kNotFiltered);
    collider.transform().AddWatch(-1);
    if (collider.standalone_) {
        std::erase(triggers_, &collider);
        world_->removeCollisionObject(collider.standalone_.get());
        collider.standalone_.reset();
    } else if (auto* body = collider.attachedRigidbody_.get()) {
        RemoveFromRefs(body->parts_, collider);
        RebuildShape(*body);
    }
    collider.attachedRigidbody_.reset();
    // Bodies resting on it must notice that it has gone.
    contactsStale_ = true;
}

}  // namespace engine
