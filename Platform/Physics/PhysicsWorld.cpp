#include "Physics/PhysicsWorld.h"

#include <algorithm>
#include <string>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include "Engine/Runtime/Debug.h"
#include "Physics/PhysicsWorldShared.h"
#include "Physics/ProxyPairCache.h"
#include "Physics/Rigidbody.h"

namespace engine {

// Bullet makes its pools up front, 4,096 entries each by default (4.4 MB). A level of the game
// keeps a few dozen manifolds at most; past the pool, Bullet allocates each one on its own.
btDefaultCollisionConstructionInfo PhysicsWorld::BulletPools() {
    constexpr int kPoolSize = 256;
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    return pools;
}

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(BulletPools())),
      dispatcher_(MakeDispatcher(*configuration_, *this)),
      pairCache_(std::make_unique<ProxyPairCache>()),
      broadphase_(std::make_unique<btDbvtBroadphase>(pairCache_.get())),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(MakeBulletWorld()) {
    layerCollides_.fill(~0u);
    world_->setGravity(ToBullet(gravity_));
    // Sleeping and static objects keep their bounds; the step updates those of what moves.
    world_->setForceUpdateAllAabbs(false);
    contacts_.enter = EventKind::CollisionEnter;
    contacts_.exit = EventKind::CollisionExit;
    overlaps_.enter = EventKind::TriggerEnter;
    overlaps_.exit = EventKind::TriggerExit;
    gCompoundChildShapePairCallback = ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = ChildShapesCollide;
    gContactAddedCallback = CombineMaterials;
}

PhysicsWorld::~PhysicsWorld() {
    // Normally empty by now: every component leaves when its scene is torn down.
    for (auto& slot : colliders_) {
        if (auto* collider = slot.collider.get()) {
            Unplace(*collider);
            collider->world_ = nullptr;
        }
    }
    for (auto& ref : bodies_) {
        if (auto* body = ref.get()) {
            TakeOutOfBullet(*body);
            body->world_ = nullptr;
        }
    }
}

PhysicsWorld& PhysicsWorld::current() {
    return World::current().System<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBullet(gravity_));
    for (auto& ref : bodies_) {
        if (auto* body = ref.get()) {
            body->ApplySettings();
            body->Wake();
        }
    }
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    const ColliderPair pair = PairOf(a, b);
    if (ignore ? ignoredPairs_.insert(pair).second : ignoredPairs_.erase(pair) > 0) {
        CountIgnoredPair(a.id_, ignore ? 1 : -1);
        CountIgnoredPair(b.id_, ignore ? 1 : -1);
    }
    contactsStale_ = true;
}

// Keeps the count of a collider's ignored pairs, and the flag on its shape while it is placed.
void PhysicsWorld::CountIgnoredPair(std::uint64_t id, int change) {
    if ((ignoredPairCounts_[id] += change) == 0) ignoredPairCounts_.erase(id);
    const auto at = std::ranges::lower_bound(colliders_, id, {}, &ColliderSlot::id);
    if (at == colliders_.end() || at->id != id) return;
    if (const Collider* collider = at->collider.get(); collider && collider->placed_) UpdateFilter(*collider);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return ignoredPairs_.contains(PairOf(a, b));
}

namespace {
bool ValidLayer(int layer) {
    if (layer >= 0 && layer < PhysicsWorld::kLayerCount) return true;
    Debug::LogError("Physics layers are 0 to 31, got " + std::to_string(layer));
    return false;
}
}  // namespace

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    auto set = [ignore](std::uint32_t& mask, int layer) {
        mask = ignore ? mask & ~(1u << layer) : mask | (1u << layer);
    };
    set(layerCollides_[layerA], layerB);
    set(layerCollides_[layerB], layerA);
    contactsStale_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !LayersCollide(layerA, layerB);
}

}  // namespace engine
