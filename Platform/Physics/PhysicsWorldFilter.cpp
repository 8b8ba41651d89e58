// The physics world's pair filter: which pairs of colliders meet, decided from what their Bullet
// shapes keep of them, before Bullet tests a pair.
#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "Physics/PhysicsWorld.h"
#include "Physics/PhysicsWorldShared.h"
#include "Physics/Rigidbody.h"

namespace engine {

// Bullet asks these for every pair of shapes it is about to test (pairs of whole bodies through the
// dispatcher, pairs of compound children directly) and for every new contact point; they see only
// shapes, whose user pointers name the colliders. Bullet's test of compound children names no
// world: the collider of a shape leads to it.
bool PhysicsWorld::ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
    if (a->getUserIndex() == kNotFiltered) return true;
    return ColliderOf(a)->world_->ShapesCollide(*a, *b);
}

// Leaves out the pairs of colliders that must not touch before Bullet tests them.
class PhysicsWorld::Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* configuration, const PhysicsWorld& physics)
        : btCollisionDispatcher(configuration), physics_(physics) {}
    // Hot: Bullet asks it for every pair in every step.
    [[gnu::hot]] bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // Bullet's own first test, here without a call: most pairs of a settled world sleep.
        if (!a->isActive() && !b->isActive()) return false;
        return btCollisionDispatcher::needsCollision(a, b) &&
               physics_.ShapesCollide(*a->getCollisionShape(), *b->getCollisionShape());
    }

private:
    const PhysicsWorld& physics_;
};

bool PhysicsWorld::CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int /*part0*/,
                                    int /*index0*/, const btCollisionObjectWrapper* b, int /*part1*/,
                                    int /*index1*/) {
    const Collider* first = ColliderOf(a->getCollisionShape());
    const Collider* second = ColliderOf(b->getCollisionShape());
    if (!first || !second) return true;
    point.m_combinedFriction = 0.5f * (first->friction() + second->friction());
    point.m_combinedRestitution = 0.5f * (first->bounciness() + second->bounciness());
    return true;
}

std::unique_ptr<btCollisionDispatcher> PhysicsWorld::MakeDispatcher(btCollisionConfiguration& configuration,
                                                                    const PhysicsWorld& physics) {
    return std::make_unique<Dispatcher>(&configuration, physics);
}

PhysicsWorld::ColliderPair PhysicsWorld::PairOf(const Collider& a, const Collider& b) {
    return std::minmax(a.id_, b.id_);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    // Objects on a layer out of range (broken content) collide with everything.
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return true;
    return (layerCollides_[layerA] >> layerB) & 1u;
}

// Both shapes are placed colliders'.
bool PhysicsWorld::PairAllowed(const btCollisionShape& a, const btCollisionShape& b) const {
    const int first = a.getUserIndex();
    const int second = b.getUserIndex();
    if (!LayersCollide(first & kFilterLayer, second & kFilterLayer)) return false;
    if (!(first & second & kFilterIgnoredPairs)) return true;
    return !ignoredPairs_.contains(PairOf(*ColliderOf(&a), *ColliderOf(&b)));
}

bool PhysicsWorld::ShapesCollide(const btCollisionShape& a, const btCollisionShape& b) const {
    const int first = a.getUserIndex();
    const int second = b.getUserIndex();
    if (first == kNotFiltered || second == kNotFiltered) return true;  // compounds decide child by child
    // Triggers meet bodies only in the trigger tests, which decide for themselves.
    if ((first | second) & kFilterTrigger) return true;
    if (a.getUserIndex2() == b.getUserIndex2()) return false;  // parts of one body, or both static
    return ((first | second) & kFilterDynamicBody) && PairAllowed(a, b);
}

// What the pair tests read of a placed collider, brought up to date with it.
void PhysicsWorld::UpdateFilter(const Collider& collider) {
    const int layer = collider.knownLayer_;
    int filter = layer >= 0 && layer < kLayerCount ? layer : kLayerCount;
    const Rigidbody* body = collider.isTrigger_ ? nullptr : collider.attachedRigidbody_.get();
    if (collider.isTrigger_) filter |= kFilterTrigger;
    if (collider.attachedRigidbody_.get()) filter |= kFilterOnBody;
    if (body && !body->isKinematic_) filter |= kFilterDynamicBody;
    if (ignoredPairCounts_.contains(collider.id_)) filter |= kFilterIgnoredPairs;
    collider.shape_->setUserIndex(filter);
    collider.shape_->setUserIndex2(body ? static_cast<int>(body->slot_) + 1 : 0);
}

// Neither moving with a body, the two can never report; nor when their pair is switched off. A
// body's compound may hold colliders that can: those are asked one by one.
bool PhysicsWorld::TriggerMayReport(const btCollisionShape& trigger, const btCollisionShape& other) const {
    const int second = other.getUserIndex();
    if (second == kNotFiltered) return true;
    return ((trigger.getUserIndex() | second) & kFilterOnBody) && PairAllowed(trigger, other);
}

bool PhysicsWorld::ShouldReportTrigger(const Collider& trigger, const Collider& other) const {
    if (&trigger == &other || !other.placed_) return false;
    const Rigidbody* bodyA = trigger.attachedRigidbody_.get();
    const Rigidbody* bodyB = other.attachedRigidbody_.get();
    if (bodyA == bodyB) return false;  // parts of one body, or neither has one
    return PairAllowed(*trigger.shape_, *other.shape_);
}

}  // namespace engine
