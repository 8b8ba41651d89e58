#include "Physics/PhysicsWorld.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Script.h"
#include "Engine/Objects/Transform.h"
#include "Engine/Runtime/Debug.h"
#include "Physics/BulletMath.h"
#include "Physics/BulletShapes.h"
#include "Physics/Collider.h"
#include "Physics/Collision.h"
#include "Physics/ProxyPairCache.h"
#include "Physics/Rigidbody.h"

namespace engine {

namespace {

// Surfaces closer than this count as touching, so that a resting contact does not flicker.
constexpr float kContactOffset = 0.01f;

// What a Bullet body's user index says: whether the body was awake when the last step ended.
constexpr int kAsleepAtLastStep = 0;
constexpr int kAwakeAtLastStep = 1;

// Broadphase groups: bodies meet bodies and static colliders; static colliders meet bodies only;
// triggers meet nothing in the step and are tested after it.
enum CollisionGroup : int { kBodyGroup = 1 << 0, kStaticGroup = 1 << 1 };
constexpr int kBodyMask = kBodyGroup | kStaticGroup;
constexpr int kStaticMask = kBodyGroup;
constexpr int kTriggerMask = 0;

// What the pair tests need of a placed collider, kept on its Bullet shape, so that the test Bullet
// makes for every pair of nearby objects reads the two shapes and nothing else. The shape's user
// index holds the bits below; its second user index names the body a solid collider moves with
// (its place in the world's list of bodies, plus one; zero for none). Shapes that are no placed
// collider's (a body's compound, a query's probe) keep Bullet's -1.
constexpr int kFilterLayer = 0x3f;  // the object's layer, or kLayerCount for one out of range
constexpr int kFilterTrigger = 1 << 6;
constexpr int kFilterDynamicBody = 1 << 7;
constexpr int kFilterIgnoredPairs = 1 << 8;  // in at least one pair switched off
constexpr int kNotFiltered = -1;

Collider* ColliderOf(const btCollisionShape* shape) {
    return shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
}

// The collider behind one shape of an object: a child of a body's compound, or the object's own.
Collider* ColliderAt(const btCollisionObject* object, int childIndex) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(childIndex);
    }
    return ColliderOf(shape);
}

bool SameVector(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

btTransform ColliderPose(const Collider& collider) {
    const auto [position, rotation] = collider.transform().WorldPose(collider.center());
    return ToBullet(position, rotation);
}

bool IsIdentity(const btTransform& pose) {
    return pose == btTransform::getIdentity();
}

// Asleep when the last step ended and still: Bullet has not touched its pairs in this step. Static
// objects sleep for ever; bodies carry the flag that the write-back keeps.
bool SleptThroughStep(const btCollisionObject& object) {
    return !object.isActive() && object.getUserIndex() != kAwakeAtLastStep;
}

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
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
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

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(configuration_.get(), *this)),
      pairCache_(std::make_unique<ProxyPairCache>()),
      broadphase_(std::make_unique<btDbvtBroadphase>(pairCache_.get())),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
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

PhysicsWorld::ColliderPair PhysicsWorld::PairOf(const Collider& a, const Collider& b) {
    return std::minmax(a.id_, b.id_);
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
    if (body && !body->isKinematic_) filter |= kFilterDynamicBody;
    if (ignoredPairCounts_.contains(collider.id_)) filter |= kFilterIgnoredPairs;
    collider.shape_->setUserIndex(filter);
    collider.shape_->setUserIndex2(body ? static_cast<int>(body->slot_) + 1 : 0);
}

bool PhysicsWorld::ShouldReportTrigger(const Collider& trigger, const Collider& other) const {
    if (&trigger == &other || !other.placed_) return false;
    const Rigidbody* bodyA = trigger.attachedRigidbody_.get();
    const Rigidbody* bodyB = other.attachedRigidbody_.get();
    if (bodyA == bodyB) return false;  // parts of one body, or neither has one
    return PairAllowed(*trigger.shape_, *other.shape_);
}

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

// ---- Membership ----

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
    collider.shape_ = collider.MakeShape(collider.builtScale_);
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
    auto object = std::make_unique<btCollisionObject>();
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

// ---- The step ----

void PhysicsWorld::PhysicsStep(float step) {
    CompactMembers();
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
    world_->stepSimulation(step, 0);
    PruneLeftTouches(contacts_);
    PruneLeftTouches(overlaps_);
    touchesLeft_ = false;
    FindAwakeBodies();
    // Before the write-back, which moves on the bodies' flags of the last step.
    const bool contactsMayDiffer = FindTouches(contacts_.found);
    WriteBackDynamicBodies();
    aabbsCurrent_ = false;
    if (!triggers_.empty()) FollowCarriedTriggers();
    awake_.clear();
    if (contactsMayDiffer) QueueChanges(contacts_);
    FindTriggerOverlaps(overlaps_.found);
    QueueChanges(overlaps_);
}

// The bodies and colliders at and below the transforms that moved since the last step (or whose
// layer or shape changed): bodies in the order they came in, colliders in creation order.
void PhysicsWorld::TakeMovedTransforms() {
    auto& moved = World::current().movedTransforms();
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

void PhysicsWorld::CollectMoved(const Transform& transform) {
    if (transform.watchedHere()) {
        for (const auto& component : transform.gameObject().components()) {
            if (auto* body = dynamic_cast<Rigidbody*>(component.get())) {
                if (body->world_ == this && !std::exchange(body->syncQueued_, true))
                    movedBodies_.push_back(body);
            } else if (auto* collider = dynamic_cast<Collider*>(component.get())) {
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
void PhysicsWorld::FindAwakeBodies() {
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

// ---- Contacts and triggers after the step ----

// Each pair of colliders with a contact point within reach, once per manifold, in the
// dispatcher's order of manifolds. Bullet keeps points only for pairs that passed ShapesCollide,
// and every change of its answer drops them all (RefreshStaleContacts). A manifold that Bullet
// left alone in the step (the same one at the same place, both objects asleep all through it)
// holds what it held after the last step, so its findings are taken from there. False when Bullet
// left every manifold alone: the findings are the last step's, and `found` is not filled.
bool PhysicsWorld::FindTouches(std::vector<Found>& found) {
    found.clear();
    const bool reuse = !std::exchange(rescanTouches_, false);
    if (reuse && awake_.empty()) return false;
    const std::vector<Found>& previous = contacts_.lastFound;
    std::vector<ManifoldSeen> seen;
    seen.reserve(static_cast<size_t>(dispatcher_->getNumManifolds()) + 1);
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const size_t before = found.size();
        seen.push_back({manifold, before});
        const auto at = static_cast<size_t>(i);
        if (reuse && at + 1 < manifoldsSeen_.size() && manifoldsSeen_[at].manifold == manifold &&
            SleptThroughStep(*manifold->getBody0()) && SleptThroughStep(*manifold->getBody1())) {
            const auto from = previous.begin() + static_cast<std::ptrdiff_t>(manifoldsSeen_[at].firstFound);
            const auto to = previous.begin() + static_cast<std::ptrdiff_t>(manifoldsSeen_[at + 1].firstFound);
            found.insert(found.end(), from, to);
            continue;
        }
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            if (point.getDistance() > kContactOffset) continue;
            Collider* a = ColliderAt(manifold->getBody0(), point.m_index0);
            Collider* b = ColliderAt(manifold->getBody1(), point.m_index1);
            if (!a || !b) continue;
            const ColliderPair pair = PairOf(*a, *b);
            if (found.size() > before && found.back().pair == pair) continue;
            const bool aFirst = a->id_ < b->id_;
            found.push_back({pair, aFirst ? a : b, aFirst ? b : a, i});
        }
    }
    seen.push_back({nullptr, found.size()});
    manifoldsSeen_ = std::move(seen);
    return true;
}

// The contact points of the pair found at `first` (and after it, for further manifolds of the same
// pair), as its first collider sees them.
std::vector<ContactPoint> PhysicsWorld::ContactsOf(const std::vector<Found>& found, size_t first) const {
    std::vector<ContactPoint> contacts;
    const Found& touch = found[first];
    for (size_t k = first; k < found.size() && found[k].pair == touch.pair; ++k) {
        if (k > first && found[k - 1].manifold == found[k].manifold) continue;  // read once
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(found[k].manifold);
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            if (point.getDistance() > kContactOffset) continue;
            Collider* a = ColliderAt(manifold->getBody0(), point.m_index0);
            Collider* b = ColliderAt(manifold->getBody1(), point.m_index1);
            if (!a || !b || PairOf(*a, *b) != touch.pair) continue;
            // Bullet's normal points from body 1 towards body 0.
            const Vector3 normal = ToVector3(point.m_normalWorldOnB);
            const Vector3 where =
                ToVector3((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            contacts.push_back({where, a == touch.first ? normal : -normal, touch.first, touch.second});
        }
    }
    return contacts;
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

// Drops, without reporting them, the touches of colliders that left the world since the last step.
void PhysicsWorld::PruneLeftTouches(TouchSet& set) {
    if (!touchesLeft_) return;
    const auto left = [this](const Ref<Collider>& ref, std::uint32_t membership) {
        const Collider* collider = ref.get();
        return !collider || collider->world_ != this || collider->membership_ != membership;
    };
    std::erase_if(set.touches, [&](const Touch& touch) {
        const bool firstLeft = left(touch.first, touch.firstMembership);
        const bool secondLeft = left(touch.second, touch.secondMembership);
        if (!firstLeft && !secondLeft) return false;
        for (const auto* side : {&touch.first, &touch.second}) {
            if (auto* collider = side->get()) --collider->touches_;
        }
        return true;
    });
    set.lastFound.clear();  // the touches no longer follow from it
    rescanTouches_ = true;
}

// Brings the touches in line with this step's findings: an exit for each pair that ended, then an
// enter for each that began, both in the order of the pairs.
void PhysicsWorld::QueueChanges(TouchSet& set) {
    std::vector<Found>& found = set.found;
    // The same pairs found in the same order as in the last step: nothing began or ended.
    if (found == set.lastFound) return;
    set.lastFound = found;
    std::ranges::stable_sort(found, {}, &Found::pair);
    std::vector<Touch> now;
    now.reserve(found.size());
    std::vector<Event> enters;
    auto before = set.touches.begin();
    for (size_t k = 0; k < found.size(); ++k) {
        const Found& touch = found[k];
        if (k > 0 && found[k - 1].pair == touch.pair) continue;
        for (; before != set.touches.end() && before->pair < touch.pair; ++before) {
            pending_.push_back({set.exit, before->first, before->second, {}});
            for (const auto* side : {&before->first, &before->second}) {
                if (auto* collider = side->get()) --collider->touches_;
            }
        }
        if (before != set.touches.end() && before->pair == touch.pair) {
            now.push_back(std::move(*before++));
            continue;
        }
        ++touch.first->touches_;
        ++touch.second->touches_;
        now.push_back(
            {touch.pair, touch.first, touch.second, touch.first->membership_, touch.second->membership_});
        enters.push_back({set.enter, touch.first, touch.second,
                          touch.manifold < 0 ? std::vector<ContactPoint>{} : ContactsOf(found, k)});
    }
    for (; before != set.touches.end(); ++before) {
        pending_.push_back({set.exit, before->first, before->second, {}});
        for (const auto* side : {&before->first, &before->second}) {
            if (auto* collider = side->get()) --collider->touches_;
        }
    }
    set.touches = std::move(now);
    for (auto& event : enters) pending_.push_back(std::move(event));
}

void PhysicsWorld::AfterPhysicsStep() {
    for (const Event& event : std::exchange(pending_, {})) Deliver(event);
}

namespace {

// The scripts on the collider's object and, when it is another one, on its body's object; checked
// again before each call, since a hook may destroy or deactivate things.
void Notify(const Ref<Collider>& self, const Ref<Collider>& other,
            const std::function<void(Script&, Collider& other)>& call) {
    Collider* receiver = self.get();
    if (!receiver) return;
    std::vector<Ref<GameObject>> objects{&receiver->gameObject()};
    if (Rigidbody* body = receiver->attachedRigidbody();
        body && &body->gameObject() != &receiver->gameObject())
        objects.emplace_back(&body->gameObject());
    for (const auto& objectRef : objects) {
        GameObject* object = objectRef.get();
        if (!object) continue;
        std::vector<Ref<Script>> scripts;
        for (Script* script : object->GetComponents<Script>()) scripts.emplace_back(script);
        for (const auto& scriptRef : scripts) {
            Script* script = scriptRef.get();
            Collider* otherCollider = other.get();
            if (script && otherCollider && script->gameObject().activeInHierarchy())
                call(*script, *otherCollider);
        }
    }
}

// The contact as the side that is not `other` sees it.
Collision CollisionWith(Collider& other, const std::vector<ContactPoint>& contacts, bool flip) {
    Collision collision{&other, &other.gameObject(), contacts};
    if (flip) {
        for (auto& contact : collision.contacts) {
            contact.normal = -contact.normal;
            std::swap(contact.thisCollider, contact.otherCollider);
        }
    }
    return collision;
}

}  // namespace

void PhysicsWorld::Deliver(const Event& event) {
    const auto& [kind, first, second, contacts] = event;
    switch (kind) {
        case EventKind::TriggerEnter:
            Notify(first, second, [](Script& s, Collider& other) { s.OnTriggerEnter(other); });
            Notify(second, first, [](Script& s, Collider& other) { s.OnTriggerEnter(other); });
            break;
        case EventKind::TriggerExit:
            Notify(first, second, [](Script& s, Collider& other) { s.OnTriggerExit(other); });
            Notify(second, first, [](Script& s, Collider& other) { s.OnTriggerExit(other); });
            break;
        case EventKind::CollisionEnter:
            Notify(first, second, [&](Script& s, Collider& other) {
                s.OnCollisionEnter(CollisionWith(other, contacts, false));
            });
            Notify(second, first, [&](Script& s, Collider& other) {
                s.OnCollisionEnter(CollisionWith(other, contacts, true));
            });
            break;
        case EventKind::CollisionExit:
            Notify(first, second,
                   [](Script& s, Collider& other) { s.OnCollisionExit(CollisionWith(other, {}, false)); });
            Notify(second, first,
                   [](Script& s, Collider& other) { s.OnCollisionExit(CollisionWith(other, {}, false)); });
            break;
    }
}

}  // namespace engine
