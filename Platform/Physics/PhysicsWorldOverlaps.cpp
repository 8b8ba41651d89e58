// The physics world's overlap tests: box queries, and the trigger overlaps after each step.
#include <algorithm>
#include <functional>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "Engine/Objects/GameObject.h"
#include "Physics/BulletShapes.h"
#include "Physics/PhysicsWorld.h"
#include "Physics/PhysicsWorldShared.h"

namespace engine {

namespace {

// Every collider that a contact test finds overlapping the probe and that `accept` lets through.
class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject& probe, std::function<bool(const Collider&)> accept)
        : probe_(probe), accept_(std::move(accept)) {}

    // The broadphase groups are for the step; which pairs count is up to `accept`.
    bool needsCollision(btBroadphaseProxy* /*proxy*/) const override { return true; }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int /*part0*/,
                             int index0, const btCollisionObjectWrapper* b, int /*part1*/,
                             int index1) override {
        if (point.getDistance() >= 0.0f) return 0;  // near but not overlapping
        const bool otherIsA = a->getCollisionObject() != &probe_;
        const auto* wrapper = otherIsA ? a : b;
        Collider* other = ColliderOf(wrapper->getCollisionShape());
        if (!other) other = ColliderAt(wrapper->getCollisionObject(), otherIsA ? index0 : index1);
        if (other && accept_(*other)) found_.push_back(other);
        return 0;
    }

    // Each collider once, in creation order.
    std::vector<Collider*> TakeSorted(const std::function<std::uint64_t(const Collider*)>& idOf) {
        std::ranges::sort(found_, {}, idOf);
        const auto [first, last] = std::ranges::unique(found_);
        found_.erase(first, last);
        return std::move(found_);
    }

private:
    const btCollisionObject& probe_;
    std::function<bool(const Collider&)> accept_;
    std::vector<Collider*> found_;
};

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
    const auto box = MakeBoxShape(halfExtents);
    btCollisionObject probe;
    probe.setCollisionShape(box.get());
    probe.setWorldTransform(ToBullet(center, rotation));
    const auto mask = static_cast<std::uint32_t>(layerMask);
    OverlapCollector collector(probe, [mask](const Collider& other) {
        const int layer = other.gameObject().layer();
        return other.placed_ && layer >= 0 && layer < kLayerCount && ((mask >> layer) & 1u);
    });
    world_->contactTest(&probe, collector);
    return collector.TakeSorted([](const Collider* c) { return c->id_; });
}

void PhysicsWorld::FindTriggerOverlaps(std::vector<Found>& found) {
    found.clear();
    for (Collider* trigger : triggers_) {
        OverlapCollector collector(*trigger->standalone_, [&](const Collider& other) {
            return ShouldReportTrigger(*trigger, other);
        });
        world_->contactTest(trigger->standalone_.get(), collector);
        for (Collider* other : collector.TakeSorted([](const Collider* c) { return c->id_; })) {
            const bool triggerFirst = trigger->id_ < other->id_;
            found.push_back({PairOf(*trigger, *other), triggerFirst ? trigger : other,
                             triggerFirst ? other : trigger, -1});
        }
    }
}

}  // namespace engine
