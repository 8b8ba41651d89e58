// The physics world's overlap tests: box queries, and the trigger overlaps after each step.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "Engine/Objects/GameObject.h"
#include "Physics/BulletShapes.h"
#include "Physics/PhysicsWorld.h"
#include "Physics/PhysicsWorldShared.h"
#include "Physics/ShapeOverlap.h"

namespace engine {

namespace {

// Every collider overlapping the probe that `accept` lets through. Bullet's broadphase names the
// objects whose bounds meet the probe's (of all objects, or of given ones); `mayOverlap` drops those that
// could never count before any narrow phase; boxes and spheres are tested here, other shapes (and pairs too
// close to call) by Bullet's own test of the pair.
class OverlapFinder final : public btCollisionWorld::ContactResultCallback, public btBroadphaseAabbCallback {
public:
    using Accept = std::function<bool(const Collider&)>;
    using MayOverlap = std::function<bool(const btCollisionObject&)>;
    using IdOf = std::function<std::uint64_t(const Collider*)>;

    OverlapFinder(btCollisionWorld& world, btCollisionObject& probe, MayOverlap mayOverlap, Accept accept)
        : world_(world), probe_(probe), mayOverlap_(std::move(mayOverlap)), accept_(std::move(accept)) {
        probe_.getCollisionShape()->getAabb(probe_.getWorldTransform(), low_, high_);
    }

    // Each collider once, in creation order: of all the world's objects.
    std::vector<Collider*> Find(const IdOf& idOf) {
        world_.getBroadphase()->aabbTest(low_, high_, *this);
        return Sorted(idOf);
    }

    // The same, of `candidates` only: those of the objects that could count whose bounds meet the
    // probe's (MoversMeeting).
    std::vector<Collider*> FindAmong(const std::vector<const btCollisionObject*>& candidates,
                                     const IdOf& idOf) {
        for (const btCollisionObject* candidate : candidates) process(candidate->getBroadphaseHandle());
        return Sorted(idOf);
    }

private:
    bool process(const btBroadphaseProxy* proxy) override {
        auto& other = *static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (&other == &probe_ || !mayOverlap_(other)) return true;
        switch (QuickOverlap(probe_, other)) {
            case Overlap::Yes:
                Take(ColliderOf(other.getCollisionShape()));
                break;
            case Overlap::No:
                break;
            case Overlap::Unsure:
                world_.contactPairTest(&probe_, &other, *this);
                break;
        }
        return true;
    }

    // The broadphase groups are for the step; which pairs count is up to `accept`.
    bool needsCollision(btBroadphaseProxy* /*proxy*/) const override { return true; }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int /*part0*/,
                             int index0, const btCollisionObjectWrapper* b, int /*part1*/,
                             int index1) override {
        if (point.getDistance() >= 0.0f) return 0;  // near but not overlapping
        const bool otherIsA = a->getCollisionObject() != &probe_;
        const auto* wrapper = otherIsA ? a : b;
        Collider* other = ColliderOf(wrapper->getCollisionShape());
        Take(other ? other : ColliderAt(wrapper->getCollisionObject(), otherIsA ? index0 : index1));
        return 0;
    }

    void Take(Collider* other) {
        if (other && accept_(*other)) found_.push_back(other);
    }

    std::vector<Collider*> Sorted(const IdOf& idOf) {
        std::ranges::sort(found_, {}, idOf);
        const auto [first, last] = std::ranges::unique(found_);
        found_.erase(first, last);
        return std::move(found_);
    }

    btCollisionWorld& world_;
    btCollisionObject& probe_;
    MayOverlap mayOverlap_;
    Accept accept_;
    btVector3 low_, high_;  // the probe's bounds
    std::vector<Collider*> found_;
};

// The movers whose bounds in the broadphase meet the probe's, tested as the broadphase's own walk
// would test them.
void MoversMeeting(const btCollisionObject& probe, const std::vector<MoverBounds>& movers,
                   std::vector<const btCollisionObject*>& met) {
    btVector3 low, high;
    probe.getCollisionShape()->getAabb(probe.getWorldTransform(), low, high);
    const auto bounds = btDbvtVolume::FromMM(low, high);
    met.clear();
    for (const auto& mover : movers) {
        if (Intersect(mover.bounds, bounds)) met.push_back(mover.object);
    }
}

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& rotation, int layerMask) {
    PlaceColliders();
    // Bounds as of the last step, also of what the step moved.
    if (!aabbsCurrent_) {
        activeObjects_.clear();
        const auto& moving = world_->getNonStaticRigidBodies();
        for (int i = 0; i < moving.size(); ++i) {
            if (moving[i]->isActive()) activeObjects_.push_back(moving[i]);
        }
        UpdateActiveBounds();
    }
    const auto box = MakeBoxShape(bulletPool_, halfExtents);
    btCollisionObject probe;
    probe.setCollisionShape(box.get());
    probe.setWorldTransform(ToBullet(center, rotation));
    const auto mask = static_cast<std::uint32_t>(layerMask);
    OverlapFinder finder(
        *world_, probe, [](const btCollisionObject&) { return true; },
        [mask](const Collider& other) {
            const int layer = other.gameObject().layer();
            return other.placed_ && layer >= 0 && layer < kLayerCount && ((mask >> layer) & 1u);
        });
    return finder.Find([](const Collider* c) { return c->id_; });
}

// A trigger that no body carries can only report objects that move with a body: the bodies, and
// the triggers carried by them. While those are few, testing their bounds one by one is cheaper
// than walking the broadphase, which holds every static collider of the level as well.
void PhysicsWorld::FindTriggerOverlaps(std::vector<Found>& found) {
    found.clear();
    constexpr int kFewBodies = 64;
    const bool fewMovers = world_->getNonStaticRigidBodies().size() <= kFewBodies;
    if (fewMovers) CollectMovers();
    const auto idOf = [](const Collider* c) { return c->id_; };
    std::vector<const btCollisionObject*> met;
    for (Collider* trigger : triggers_) {
        const bool walk = IsCarried(*trigger) || !fewMovers;
        if (!walk) {
            MoversMeeting(*trigger->standalone_, movers_, met);
            if (met.empty()) continue;  // the usual case: nothing that moves is near
        }
        OverlapFinder finder(
            *world_, *trigger->standalone_,
            [&](const btCollisionObject& other) {
                return TriggerMayReport(*trigger->shape_, *other.getCollisionShape());
            },
            [&](const Collider& other) { return ShouldReportTrigger(*trigger, other); });
        const auto others = walk ? finder.Find(idOf) : finder.FindAmong(met, idOf);
        for (Collider* other : others) {
            const bool triggerFirst = trigger->id_ < other->id_;
            found.push_back({PairOf(*trigger, *other), triggerFirst ? trigger : other,
                             triggerFirst ? other : trigger, -1});
        }
    }
}

bool PhysicsWorld::IsCarried(const Collider& trigger) {
    return trigger.shape_->getUserIndex() & kFilterOnBody;
}

void PhysicsWorld::CollectMovers() {
    movers_.clear();
    const auto add = [this](const btCollisionObject& object) {
        const auto& proxy = *static_cast<const btDbvtProxy*>(object.getBroadphaseHandle());
        movers_.push_back({proxy.leaf->volume, &object});
    };
    const auto& bodies = world_->getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) add(*bodies[i]);
    for (const Collider* trigger : triggers_) {
        if (IsCarried(*trigger)) add(*trigger->standalone_);
    }
}

}  // namespace engine
