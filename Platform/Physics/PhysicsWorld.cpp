#include "Physics/PhysicsWorld.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Script.h"
#include "Engine/Transform.h"
#include "Physics/BulletMath.h"
#include "Physics/BulletShapes.h"
#include "Physics/Collider.h"
#include "Physics/Collision.h"
#include "Physics/Rigidbody.h"

namespace engine {

namespace {

// Surfaces closer than this count as touching, so that a resting contact does not flicker.
constexpr float kContactOffset = 0.01f;

// Broadphase groups: bodies meet bodies and static colliders; static colliders meet bodies only;
// triggers meet nothing in the step and are tested after it.
enum CollisionGroup : int { kBodyGroup = 1 << 0, kStaticGroup = 1 << 1 };
constexpr int kBodyMask = kBodyGroup | kStaticGroup;
constexpr int kStaticMask = kBodyGroup;
constexpr int kTriggerMask = 0;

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
    const Transform& transform = collider.transform();
    return ToBullet(transform.TransformPoint(collider.center()), transform.rotation());
}

int ChildIndexOf(const btCompoundShape& compound, const btCollisionShape* shape) {
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (compound.getChildShape(i) == shape) return i;
    }
    return -1;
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

// Bullet asks these for every pair of compound children and every new contact point; they see
// only shapes, whose user pointers name the colliders.
bool PhysicsWorld::ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
    const Collider* first = ColliderOf(a);
    const Collider* second = ColliderOf(b);
    if (!first || !second || !first->world_) return true;
    // Triggers meet bodies only in the trigger tests, which decide for themselves.
    if (first->isTrigger_ || second->isTrigger_) return true;
    return first->world_->ShouldCollide(*first, *second);
}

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
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    layerCollides_.fill(~0u);
    world_->setGravity(ToBullet(gravity_));
    gCompoundChildShapePairCallback = ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = ChildShapesCollide;
    gContactAddedCallback = CombineMaterials;
}

PhysicsWorld::~PhysicsWorld() {
    // Normally empty by now: every component leaves when its scene is torn down.
    for (auto& [id, ref] : colliders_) {
        if (auto* collider = ref.get()) {
            Unplace(*collider);
            collider->world_ = nullptr;
        }
    }
    for (auto& ref : bodies_) {
        if (auto* body = ref.get()) {
            world_->removeRigidBody(body->body_.get());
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
    if (ignore) {
        ignoredPairs_.insert(PairOf(a, b));
    } else {
        ignoredPairs_.erase(PairOf(a, b));
    }
    contactsStale_ = true;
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

bool PhysicsWorld::PairAllowed(const Collider& a, const Collider& b) const {
    return LayersCollide(a.gameObject().layer(), b.gameObject().layer()) &&
           !ignoredPairs_.contains(PairOf(a, b));
}

bool PhysicsWorld::ShouldCollide(const Collider& a, const Collider& b) const {
    if (a.isTrigger_ || b.isTrigger_) return false;
    const Rigidbody* bodyA = a.attachedRigidbody_.get();
    const Rigidbody* bodyB = b.attachedRigidbody_.get();
    if (bodyA == bodyB) return false;  // parts of one body, or both static
    const bool anyDynamic = (bodyA && !bodyA->isKinematic_) || (bodyB && !bodyB->isKinematic_);
    return anyDynamic && PairAllowed(a, b);
}

bool PhysicsWorld::ShouldReportTrigger(const Collider& trigger, const Collider& other) const {
    if (&trigger == &other || !other.placed_) return false;
    const Rigidbody* bodyA = trigger.attachedRigidbody_.get();
    const Rigidbody* bodyB = other.attachedRigidbody_.get();
    if (bodyA == bodyB) return false;  // parts of one body, or neither has one
    return PairAllowed(trigger, other);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& rotation, int layerMask) {
    PlaceColliders();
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
    colliders_.emplace(collider.id_, &collider);
    placementDirty_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    Unplace(collider);
    collider.world_ = nullptr;
    colliders_.erase(collider.id_);
    // Its contacts and overlaps end silently: a collider that leaves reports no exits.
    auto involves = [id = collider.id_](const auto& entry) {
        return entry.first.first == id || entry.first.second == id;
    };
    std::erase_if(touching_, involves);
    std::erase_if(overlapping_, involves);
}

void PhysicsWorld::Forget(const Collider& collider) {
    std::erase_if(ignoredPairs_, [id = collider.id_](const ColliderPair& pair) {
        return pair.first == id || pair.second == id;
    });
}

void PhysicsWorld::Replace(Collider& collider) {
    Unplace(collider);
    placementDirty_ = true;
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
    rigidbody.world_ = this;
    bodies_.emplace_back(&rigidbody);
    const Transform& transform = rigidbody.transform();
    rigidbody.syncedPosition_ = transform.position();
    rigidbody.syncedRotation_ = transform.rotation();
    const btTransform pose = ToBullet(rigidbody.syncedPosition_, rigidbody.syncedRotation_);
    rigidbody.body_->setWorldTransform(pose);
    rigidbody.body_->setInterpolationWorldTransform(pose);
    rigidbody.ApplySettings();
    world_->addRigidBody(rigidbody.body_.get(), kBodyGroup, kBodyMask);
    // Colliders below it that were static so far now move with it.
    placementDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
    world_->removeRigidBody(rigidbody.body_.get());
    for (auto& [id, ref] : colliders_) {
        Collider* collider = ref.get();
        if (collider && collider->attachedRigidbody_.get() == &rigidbody) Unplace(*collider);
    }
    rigidbody.world_ = nullptr;
    std::erase_if(bodies_, [&](const Ref<Rigidbody>& ref) { return ref.get() == &rigidbody; });
    placementDirty_ = true;
}

// ---- Placement: which body a collider moves with, and its Bullet shape ----

void PhysicsWorld::PlaceColliders() {
    if (!std::exchange(placementDirty_, false)) return;
    for (auto& [id, ref] : colliders_) {
        Collider* collider = ref.get();
        if (!collider) continue;
        if (collider->placed_ && collider->attachedRigidbody_.get() == BodyFor(*collider)) continue;
        Unplace(*collider);
        Place(*collider);
    }
}

Rigidbody* PhysicsWorld::BodyFor(const Collider& collider) const {
    Rigidbody* body = collider.GetComponentInParent<Rigidbody>();
    return body && body->world_ == this ? body : nullptr;
}

void PhysicsWorld::Place(Collider& collider) {
    collider.builtScale_ = collider.transform().lossyScale();
    collider.shape_ = collider.MakeShape(collider.builtScale_);
    collider.shape_->setUserPointer(&collider);
    collider.shapeDirty_ = false;
    collider.knownLayer_ = collider.gameObject().layer();
    Rigidbody* body = BodyFor(collider);
    collider.attachedRigidbody_ = body;
    if (collider.isTrigger_ || !body) {
        AddStandalone(collider);
    } else {
        AddToBody(collider, *body);
    }
    collider.placed_ = true;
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

void PhysicsWorld::AddToBody(Collider& collider, Rigidbody& rigidbody) {
    const btTransform bodyPose = ToBullet(rigidbody.syncedPosition_, rigidbody.syncedRotation_);
    rigidbody.shape_->addChildShape(bodyPose.inverse() * ColliderPose(collider), collider.shape_.get());
    rigidbody.ApplySettings();  // the inertia follows the shape
    rigidbody.Wake();
}

void PhysicsWorld::Unplace(Collider& collider) {
    if (!collider.placed_) return;
    collider.placed_ = false;
    if (collider.standalone_) {
        world_->removeCollisionObject(collider.standalone_.get());
        collider.standalone_.reset();
    } else if (auto* body = collider.attachedRigidbody_.get()) {
        body->shape_->removeChildShape(collider.shape_.get());
        body->ApplySettings();
    }
    collider.attachedRigidbody_.reset();
    // Bodies resting on it must notice that it has gone.
    contactsStale_ = true;
}

// ---- The step ----

void PhysicsWorld::PhysicsStep(float step) {
    PlaceColliders();
    for (auto& ref : bodies_) {
        if (auto* body = ref.get()) SyncBody(*body);
    }
    for (auto& [id, ref] : colliders_) {
        if (auto* collider = ref.get()) SyncCollider(*collider);
    }
    RefreshStaleContacts();
    world_->stepSimulation(step, 0);
    WriteBackDynamicBodies();
    // Triggers carried by bodies follow them before the overlap tests; nothing else standalone moved.
    for (auto& [id, ref] : colliders_) {
        Collider* collider = ref.get();
        if (collider && collider->standalone_ && collider->attachedRigidbody_.get())
            collider->standalone_->setWorldTransform(ColliderPose(*collider));
    }
    world_->updateAabbs();
    QueueChanges(touching_, FindTouches(), EventKind::CollisionEnter, EventKind::CollisionExit);
    QueueChanges(overlapping_, FindTriggerOverlaps(), EventKind::TriggerEnter, EventKind::TriggerExit);
}

void PhysicsWorld::SyncBody(Rigidbody& rigidbody) {
    const Transform& transform = rigidbody.transform();
    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    if (SameVector(position, rigidbody.syncedPosition_) && SameRotation(rotation, rigidbody.syncedRotation_))
        return;
    // Code moved it since the last step. A kinematic body sweeps to the new pose during the step
    // (Bullet derives its velocity from the move); a dynamic one jumps there and keeps its velocity.
    rigidbody.syncedPosition_ = position;
    rigidbody.syncedRotation_ = rotation;
    const btTransform pose = ToBullet(position, rotation);
    rigidbody.body_->setWorldTransform(pose);
    if (!rigidbody.isKinematic_) {
        rigidbody.body_->setInterpolationWorldTransform(pose);
        rigidbody.Wake();
    }
}

void PhysicsWorld::SyncCollider(Collider& collider) {
    if (!collider.placed_) return;
    if (collider.shapeDirty_ || !SameVector(collider.transform().lossyScale(), collider.builtScale_)) {
        Unplace(collider);
        Place(collider);
        return;
    }
    if (const int layer = collider.gameObject().layer(); layer != collider.knownLayer_) {
        collider.knownLayer_ = layer;
        contactsStale_ = true;
    }
    if (collider.standalone_) {
        collider.standalone_->setWorldTransform(ColliderPose(collider));
        return;
    }
    // A collider below its body's object may have moved relative to it.
    Rigidbody& body = *collider.attachedRigidbody_.get();
    const btTransform local =
        ToBullet(body.syncedPosition_, body.syncedRotation_).inverse() * ColliderPose(collider);
    const int index = ChildIndexOf(*body.shape_, collider.shape_.get());
    if (index >= 0 && !(body.shape_->getChildTransform(index) == local))
        body.shape_->updateChildTransform(index, local);
}

void PhysicsWorld::RefreshStaleContacts() {
    if (!std::exchange(contactsStale_, false)) return;
    // Contact points kept from earlier steps may no longer be wanted (a switched-off pair, a
    // removed floor). Drop them all and wake every body: the step finds the real ones again.
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i)
        dispatcher_->getManifoldByIndexInternal(i)->clearManifold();
    for (auto& ref : bodies_) {
        if (auto* body = ref.get()) body->Wake();
    }
}

void PhysicsWorld::WriteBackDynamicBodies() {
    for (auto& ref : bodies_) {
        Rigidbody* body = ref.get();
        if (!body || body->isKinematic_) continue;
        const btTransform& pose = body->body_->getWorldTransform();
        Transform& transform = body->transform();
        transform.SetPositionAndRotation(ToVector3(pose.getOrigin()), ToQuaternion(pose.getRotation()));
        // What the transform holds now, rounding included, so that only code moves count as moves.
        body->syncedPosition_ = transform.position();
        body->syncedRotation_ = transform.rotation();
    }
}

// ---- Contacts and triggers after the step ----

std::map<PhysicsWorld::ColliderPair, PhysicsWorld::Touch> PhysicsWorld::FindTouches() const {
    std::map<ColliderPair, Touch> touches;
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            if (point.getDistance() > kContactOffset) continue;
            Collider* a = ColliderAt(manifold->getBody0(), point.m_index0);
            Collider* b = ColliderAt(manifold->getBody1(), point.m_index1);
            if (!a || !b || !ShouldCollide(*a, *b)) continue;
            const bool aFirst = a->id_ < b->id_;
            Touch& touch = touches[PairOf(*a, *b)];
            if (!touch.first) {
                touch.first = aFirst ? a : b;
                touch.second = aFirst ? b : a;
            }
            // Bullet's normal points from body 1 towards body 0.
            const Vector3 normal = ToVector3(point.m_normalWorldOnB);
            const Vector3 where =
                ToVector3((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            touch.contacts.push_back({where, aFirst ? normal : -normal, touch.first, touch.second});
        }
    }
    return touches;
}

std::map<PhysicsWorld::ColliderPair, PhysicsWorld::Touch> PhysicsWorld::FindTriggerOverlaps() const {
    std::map<ColliderPair, Touch> overlaps;
    for (const auto& [id, ref] : colliders_) {
        Collider* trigger = ref.get();
        if (!trigger || !trigger->placed_ || !trigger->isTrigger_) continue;
        OverlapCollector collector(*trigger->standalone_, [&](const Collider& other) {
            return ShouldReportTrigger(*trigger, other);
        });
        world_->contactTest(trigger->standalone_.get(), collector);
        for (Collider* other : collector.TakeSorted([](const Collider* c) { return c->id_; })) {
            const bool triggerFirst = trigger->id_ < other->id_;
            overlaps.try_emplace(PairOf(*trigger, *other),
                                 Touch{triggerFirst ? trigger : other, triggerFirst ? other : trigger, {}});
        }
    }
    return overlaps;
}

void PhysicsWorld::QueueChanges(std::map<ColliderPair, Touch>& previous, std::map<ColliderPair, Touch> now,
                                EventKind enter, EventKind exit) {
    for (const auto& [pair, touch] : previous) {
        if (!now.contains(pair)) pending_.push_back({exit, {touch.first, touch.second, {}}});
    }
    for (const auto& [pair, touch] : now) {
        if (!previous.contains(pair)) pending_.push_back({enter, touch});
    }
    previous = std::move(now);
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
    const auto& [first, second, contacts] = event.touch;
    switch (event.kind) {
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
