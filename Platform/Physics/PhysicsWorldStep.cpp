// The physics world's step: what code moved goes to Bullet, Bullet steps, and what Bullet moved
// comes back.
#include <algorithm>
#include <chrono>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "Engine/Objects/GameObject.h"
#include "Physics/PhysicsWorld.h"
#include "Physics/PhysicsWorldShared.h"
#include "Physics/Rigidbody.h"

namespace engine {

namespace {

bool SameVector(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

bool IsIdentity(const btTransform& pose) {
    return pose == btTransform::getIdentity();
}

}  // namespace

// In a settled world most of these have nothing to do, and are left out without a call: the step
// is short then, and every function it touches is code that Bullet's own step must load again.
// For the same reason the functions that run in every step are marked hot, which keeps them
// together, on few cache lines, in the program's hot code.
[[gnu::hot]] void PhysicsWorld::PhysicsStep(float step) {
    if (emptySlots_ > 0) CompactMembers();
    // The step makes what Bullet keeps of the pairs of bodies that came in since the last one.
    for (const auto& entered : std::exchange(enteredBullet_, {})) {
        if (Rigidbody* body = entered.get(); body && body->body_->isInWorld()) body->pairsMade_ = true;
    }
    TakeMovedTransforms();
    // Bodies first: a collider placed on a body takes its pose relative to the body's current one.
    for (Rigidbody* body : movedBodies_) {
        body->syncQueued_ = false;
        if (body->body_->isInWorld()) SyncBody(*body);
    }
    movedBodies_.clear();
    PlaceColliders();
    for (Collider* collider : movedColliders_) {
        collider->syncQueued_ = false;
        if (collider->placed_) SyncCollider(*collider);
    }
    movedColliders_.clear();
    RefreshStaleContacts();
    StepBullet(step);  // which also finds the bodies it may have moved (awake_)
    if (std::exchange(touchesLeft_, false)) {
        PruneLeftTouches(contacts_);
        PruneLeftTouches(overlaps_);
    }
    // With nothing awake in the step, Bullet left every manifold alone: the last step's findings
    // hold, unless something asks for a new look.
    const bool contactsMayDiffer = rescanTouches_ || !awake_.empty();
    if (contactsMayDiffer) FindTouches(contacts_.found);  // before the write-back moves the bodies' flags on
    if (!awake_.empty()) WriteBackDynamicBodies();
    aabbsCurrent_ = false;
    if (!triggers_.empty()) FollowCarriedTriggers();
    awake_.clear();
    if (contactsMayDiffer) QueueChanges(contacts_);
    // Without triggers nothing overlaps, and once the last overlaps have ended there is nothing to say.
    if (!triggers_.empty() || !overlaps_.lastFound.empty()) {
        FindTriggerOverlaps(overlaps_.found);
        QueueChanges(overlaps_);
    }
}

// Bullet ends its step with a pass over its moving bodies for their motion states, which the
// engine does not use; the engine's own pass over them, for the bodies Bullet moved, takes its place.
class PhysicsWorld::BulletWorld final : public btDiscreteDynamicsWorld {
public:
    explicit BulletWorld(PhysicsWorld& physics)
        : btDiscreteDynamicsWorld(physics.dispatcher_.get(), physics.broadphase_.get(), physics.solver_.get(),
                                  physics.configuration_.get()),
          physics_(physics) {}
    void synchronizeMotionStates() override { physics_.FindAwakeBodies(); }

private:
    PhysicsWorld& physics_;
};

std::unique_ptr<btDiscreteDynamicsWorld> PhysicsWorld::MakeBulletWorld() {
    return std::make_unique<BulletWorld>(*this);
}

[[gnu::hot]] void PhysicsWorld::StepBullet(float step) {  // hot: runs in every step
    if (!measureBulletStep_) {
        world_->stepSimulation(step, 0);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    world_->stepSimulation(step, 0);
    bulletStepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The bodies and colliders at and below the transforms that moved since the last step (or whose
// layer or shape changed): bodies in the order they came in, colliders in creation order.
[[gnu::hot]] void PhysicsWorld::TakeMovedTransforms() {  // hot: runs in every step
    auto& moved = World::current().movedTransforms();
    if (moved.empty()) return;
    for (const auto& ref : moved) {
        if (Transform* transform = ref.get()) {
            transform->TakenFromMoved();
            CollectMoved(*transform);
        }
    }
    moved.clear();
    std::ranges::sort(movedBodies_, {}, &Rigidbody::slot_);
    std::ranges::sort(movedColliders_, {}, &Collider::id_);
}

PhysicsWorld::Part PhysicsWorld::PartOf(const Component& component) {
    const std::size_t index = component.type().index;
    if (index >= partsByType_.size()) partsByType_.resize(index + 1, Part::Unknown);
    Part& part = partsByType_[index];
    if (part == Part::Unknown) {
        if (dynamic_cast<const Rigidbody*>(&component)) {
            part = Part::Body;
        } else if (dynamic_cast<const Collider*>(&component)) {
            part = Part::Collider;
        } else {
            part = Part::None;
        }
    }
    return part;
}

void PhysicsWorld::CollectMoved(const Transform& transform) {
    if (transform.watchedHere()) {
        for (const auto& component : transform.gameObject().components()) {
            const Part part = PartOf(*component);
            if (part == Part::Body) {
                auto* body = static_cast<Rigidbody*>(component.get());
                if (body->world_ == this && !std::exchange(body->syncQueued_, true))
                    movedBodies_.push_back(body);
            } else if (part == Part::Collider) {
                auto* collider = static_cast<Collider*>(component.get());
                if (collider->world_ == this && !std::exchange(collider->syncQueued_, true))
                    movedColliders_.push_back(collider);
            }
        }
    }
    for (size_t i = 0; i < transform.childCount(); ++i) {
        const Transform& child = *transform.GetChild(i);
        if (child.watched()) CollectMoved(child);
    }
}

void PhysicsWorld::SyncBody(Rigidbody& rigidbody) {
    const Transform& transform = rigidbody.transform();
    const std::uint64_t stamp = transform.worldStamp();
    if (stamp == rigidbody.syncedStamp_) return;
    rigidbody.syncedStamp_ = stamp;
    const auto [position, rotation] = transform.WorldPose();
    if (SameVector(position, rigidbody.syncedPosition_) && SameRotation(rotation, rigidbody.syncedRotation_))
        return;
    // Code moved it since the last step. A kinematic body sweeps to the new pose during the step
    // (Bullet derives its velocity from the move); a dynamic one jumps there and keeps its velocity.
    rigidbody.syncedPosition_ = position;
    rigidbody.syncedRotation_ = rotation;
    const btTransform pose = ToBullet(position, rotation) * rigidbody.shapeOffset_;
    btRigidBody& body = *rigidbody.body_;
    body.setWorldTransform(pose);
    if (rigidbody.isKinematic_) {
        body.activate(true);
    } else {
        body.setInterpolationWorldTransform(pose);
        rigidbody.Wake();
    }
}

void PhysicsWorld::SyncCollider(Collider& collider) {
    if (const int layer = collider.gameObject().layer(); layer != collider.knownLayer_) {
        collider.knownLayer_ = layer;
        UpdateFilter(collider);
        contactsStale_ = true;
    }
    const std::uint64_t stamp = collider.transform().worldStamp();
    if (!collider.shapeDirty_ && stamp == collider.syncedStamp_) return;
    collider.syncedStamp_ = stamp;
    if (collider.shapeDirty_ || !SameVector(collider.transform().lossyScale(), collider.builtScale_)) {
        Unplace(collider);
        Place(collider);
        return;
    }
    if (collider.standalone_) {
        collider.standalone_->setWorldTransform(ColliderPose(collider));
        world_->updateSingleAabb(collider.standalone_.get());
        rescanTouches_ = true;  // Bullet may drop pairs of it with sleeping bodies
        return;
    }
    // One on its body's own object moves with it; one below may have moved relative to it.
    if (&collider.gameObject() != &collider.attachedRigidbody_.get()->gameObject()) SyncBodyPart(collider);
}

void PhysicsWorld::SyncBodyPart(Collider& collider) {
    Rigidbody& rigidbody = *collider.attachedRigidbody_.get();
    const btTransform bodyPose = ToBullet(rigidbody.syncedPosition_, rigidbody.syncedRotation_);
    const btTransform local = bodyPose.inverse() * ColliderPose(collider);
    // Moving the body by code changes its parts' world poses as well, which leaves rounding noise
    // in the pose relative to the body; only a real move counts.
    auto moved = [&local](const btTransform& was) {
        constexpr float kTolerance = 1e-5f;
        const btQuaternion turn = was.getRotation() - local.getRotation();
        return was.getOrigin().distance2(local.getOrigin()) > kTolerance * kTolerance ||
               turn.length2() > kTolerance * kTolerance;
    };
    if (rigidbody.parts_.size() == 1) {
        if (!moved(rigidbody.shapeOffset_)) return;
        rigidbody.shapeOffset_ = local;
        rigidbody.body_->setWorldTransform(bodyPose * local);
        if (!rigidbody.isKinematic_) rigidbody.body_->setInterpolationWorldTransform(bodyPose * local);
        rigidbody.Wake();
        return;
    }
    const auto index = std::ranges::find(rigidbody.parts_, &collider, &Ref<Collider>::get);
    const int child = static_cast<int>(index - rigidbody.parts_.begin());
    btCompoundShape& compound = rigidbody.compound();
    if (child < compound.getNumChildShapes() && moved(compound.getChildTransform(child)))
        compound.updateChildTransform(child, local);
}

void PhysicsWorld::RefreshStaleContacts() {
    if (!std::exchange(contactsStale_, false)) return;
    rescanTouches_ = true;
    // Contact points kept from earlier steps may no longer be wanted (a switched-off pair, a
    // removed floor). Drop them all and wake every body: the step finds the real ones again.
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i)
        dispatcher_->getManifoldByIndexInternal(i)->clearManifold();
    for (auto& ref : bodies_) {
        if (auto* body = ref.get()) body->Wake();
    }
}

// Goes through Bullet's own list of moving bodies, which the step has just walked, rather than the
// engine's: a sleeping body costs a look at its Bullet state only.
[[gnu::hot]] void PhysicsWorld::FindAwakeBodies() {  // hot: runs in every step
    const auto& simulated = world_->getNonStaticRigidBodies();
    for (int i = 0; i < simulated.size(); ++i) {
        const btRigidBody& bullet = *simulated[i];
        // A body that sleeps now and did so when the last step ended has not been moved by Bullet.
        if (bullet.isActive() || bullet.getUserIndex() == kAwakeAtLastStep)
            awake_.push_back(static_cast<Rigidbody*>(bullet.getUserPointer()));
    }
    // In the order the bodies came in, so that a body below another one is placed after it.
    if (!std::ranges::is_sorted(awake_, {}, &Rigidbody::slot_))
        std::ranges::sort(awake_, {}, &Rigidbody::slot_);
}

void PhysicsWorld::WriteBackDynamicBodies() {
    for (Rigidbody* body : awake_) {
        btRigidBody& bullet = *body->body_;
        bullet.setUserIndex(bullet.isActive() ? kAwakeAtLastStep : kAsleepAtLastStep);
        if (body->isKinematic_) continue;
        btTransform pose = body->body_->getWorldTransform();
        if (!IsIdentity(body->shapeOffset_)) pose = pose * body->shapeOffset_.inverse();
        Transform& transform = body->transform();
        // What is watched on its own object follows here; what is below it takes the move next step.
        transform.SetPositionAndRotationForWatcher(ToVector3(pose.getOrigin()),
                                                   ToQuaternion(pose.getRotation()));
        // What the transform holds now, rounding included, so that only code moves count as moves.
        const auto [position, rotation] = transform.WorldPose();
        body->syncedPosition_ = position;
        body->syncedRotation_ = rotation;
        body->syncedStamp_ = transform.worldStamp();
        for (const auto& part : body->parts_) {
            if (auto* collider = part.get()) collider->syncedStamp_ = collider->transform().worldStamp();
        }
    }
}

// Triggers carried by bodies follow them before the overlap tests, which see the bounds of
// everything that moved.
void PhysicsWorld::FollowCarriedTriggers() {
    for (Collider* trigger : triggers_) {
        const std::uint64_t stamp = trigger->transform().worldStamp();
        if (stamp == trigger->syncedStamp_) continue;
        trigger->syncedStamp_ = stamp;
        trigger->standalone_->setWorldTransform(ColliderPose(*trigger));
        world_->updateSingleAabb(trigger->standalone_.get());
    }
    // The active bodies are among those awake in this step.
    activeObjects_.clear();
    for (Rigidbody* body : awake_) {
        if (body->body_->isActive()) activeObjects_.push_back(body->body_.get());
    }
    UpdateActiveBounds();
}

// Bullet's own pass over every object would update the bounds of the active ones (activeObjects_),
// in its order of objects. Those are all moving bodies: static objects and triggers sleep for ever.
void PhysicsWorld::UpdateActiveBounds() {
    std::ranges::sort(activeObjects_, {}, &btCollisionObject::getWorldArrayIndex);
    for (btCollisionObject* object : activeObjects_) world_->updateSingleAabb(object);
    aabbsCurrent_ = true;
}

}  // namespace engine
