#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/World.h"
#include "Physics/BulletPool.h"
#include "Physics/ContactPoint.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionObjectWrapper;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
struct btDefaultCollisionConstructionInfo;
class btManifoldPoint;
class btPersistentManifold;
class btSequentialImpulseConstraintSolver;

namespace engine {

class Collider;
class Component;
struct MoverBounds;
struct ComponentType;
class ProxyPairCache;
class Rigidbody;
class Transform;

// The rigid-body simulation of a world, run on the fixed step: bodies follow transforms that code
// moved, the step runs, dynamic bodies write their pose back, and the contacts and trigger overlaps
// that began or ended in the step reach the scripts afterwards. Its code is in one file per concern:
// PhysicsWorldFilter (which pairs meet), PhysicsWorldMembership (colliders and bodies placed in
// Bullet), PhysicsWorldStep, PhysicsWorldContacts (what began and ended) and PhysicsWorldOverlaps
// (queries and triggers).
class PhysicsWorld final : public WorldSystem {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kAllLayers = -1;

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The physics world of the current world.
    static PhysicsWorld& current();

    // The sizes of Bullet's pools of contact manifolds and pair tests that every physics world is
    // made with (for a bare Bullet world to compare with).
    static btDefaultCollisionConstructionInfo BulletPools();

    const Vector3& gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);

    // Switches contacts and trigger reports between two colliders off or back on.
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
    // Switches contacts and trigger reports between two layers (0 to 31) off or back on.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // The colliders (triggers included) overlapping the box as of the last step whose object's
    // layer is in layerMask, in creation order.
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& rotation = Quaternion::identity(),
                                      int layerMask = kAllLayers);

    // For profiling: once switched on, the wall time spent in Bullet's own step is summed up.
    void MeasureBulletStep() { measureBulletStep_ = true; }
    double bulletStepSeconds() const { return bulletStepSeconds_; }

    void PhysicsStep(float step) override;
    void AfterPhysicsStep() override;

private:
    friend class Collider;
    friend class Rigidbody;
    class Dispatcher;
    static std::unique_ptr<btCollisionDispatcher> MakeDispatcher(btCollisionConfiguration& configuration,
                                                                 const PhysicsWorld& physics);
    class BulletWorld;
    std::unique_ptr<btDiscreteDynamicsWorld> MakeBulletWorld();

    // Membership, for colliders and rigid bodies.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Forget(const Collider& collider);
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);
    // The collider must be placed again (trigger switched, attachment may differ).
    void Replace(Collider& collider);
    // The body turned kinematic or dynamic: what it meets and the contacts kept from earlier steps
    // may differ now.
    void KindChanged(Rigidbody& rigidbody);

    // Whether the colliders of two shapes take part in a solid contact, from what their shapes
    // keep of them (true for shapes that are no collider's: compounds decide child by child).
    bool ShapesCollide(const btCollisionShape& a, const btCollisionShape& b) const;
    // Whether a placed trigger can report an overlap with the object of that shape at all, from
    // what the shapes keep; ShouldReportTrigger decides for a collider found overlapping.
    bool TriggerMayReport(const btCollisionShape& trigger, const btCollisionShape& other) const;
    bool ShouldReportTrigger(const Collider& trigger, const Collider& other) const;

    using ColliderPair = std::pair<std::uint64_t, std::uint64_t>;  // ids, lower first
    // A contact or a trigger overlap that lasts from step to step.
    struct Touch {
        ColliderPair pair;
        Ref<Collider> first, second;
        std::uint32_t firstMembership, secondMembership;  // which stay in the world they began in
    };
    // A pair found touching in one step; `manifold` says where its contact points are (-1: none).
    struct Found {
        ColliderPair pair;
        Collider* first;
        Collider* second;
        int manifold;
        bool operator==(const Found& other) const { return pair == other.pair; }
    };
    enum class EventKind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    struct Event {
        EventKind kind;
        Ref<Collider> first, second;
        std::vector<ContactPoint> contacts;  // as the first collider sees them
    };
    // What is known of one kind of touch (contacts or trigger overlaps).
    struct TouchSet {
        std::vector<Touch> touches;    // by pair
        std::vector<Found> lastFound;  // the last step's findings, in the order they were found
        std::vector<Found> found;      // this step's
        EventKind enter, exit;
    };

    static bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b);
    static bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int part0,
                                 int index0, const btCollisionObjectWrapper* b, int part1, int index1);
    static ColliderPair PairOf(const Collider& a, const Collider& b);
    bool LayersCollide(int layerA, int layerB) const;
    bool PairAllowed(const btCollisionShape& a, const btCollisionShape& b) const;
    void UpdateFilter(const Collider& collider);
    void CountIgnoredPair(std::uint64_t id, int change);

    void PlaceColliders();
    Rigidbody* BodyFor(const Collider& collider) const;
    // Placed, and with the body it belongs to now (none for a static collider).
    bool PlacedOnItsBody(const Collider& collider) const;
    void Place(Collider& collider);
    void Unplace(Collider& collider);
    void AddStandalone(Collider& collider);
    void RebuildShape(Rigidbody& rigidbody);
    void TakePose(Rigidbody& rigidbody);
    void UpdateSimulated(Rigidbody& rigidbody);
    void TakeOutOfBullet(Rigidbody& rigidbody);
    void CompactMembers();

    void StepBullet(float step);
    // What the components of one type are to the physics world, asked once per type (a
    // dynamic_cast for every component of every moved object was a tenth of a level's time).
    enum class Part : std::uint8_t { Unknown, None, Body, Collider };
    Part PartOf(const Component& component);
    void TakeMovedTransforms();
    void CollectMoved(const Transform& transform);
    void SyncBody(Rigidbody& rigidbody);
    void SyncCollider(Collider& collider);
    void SyncBodyPart(Collider& collider);
    void RefreshStaleContacts();
    void FindAwakeBodies();
    void WriteBackDynamicBodies();
    void FollowCarriedTriggers();
    void UpdateActiveBounds();

    void FindTouches(std::vector<Found>& found);
    void FindTriggerOverlaps(std::vector<Found>& found);
    static bool IsCarried(const Collider& trigger);  // by a body: it moves with it
    // What moves with a body (its bodies, and the triggers they carry), into movers_.
    void CollectMovers();
    std::vector<ContactPoint> ContactsOf(const std::vector<Found>& found, size_t first) const;
    void PruneLeftTouches(TouchSet& set);
    void QueueChanges(TouchSet& set);
    void Deliver(const Event& event);

    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, kLayerCount> layerCollides_;
    std::set<ColliderPair> ignoredPairs_;
    std::unordered_map<std::uint64_t, int> ignoredPairCounts_;  // by collider id: its ignored pairs
    bool contactsStale_ = false;

    // By creation order (id); a collider that left keeps its slot, empty, until the next step.
    struct ColliderSlot {
        std::uint64_t id;
        Ref<Collider> collider;
    };
    std::vector<ColliderSlot> colliders_;
    std::vector<Ref<Rigidbody>> bodies_;  // in the order they came in; emptied the same way
    size_t emptySlots_ = 0;
    bool placementDirty_ = false;
    std::vector<Collider*> triggers_;            // the placed ones, in creation order
    std::vector<Ref<Rigidbody>> enteredBullet_;  // since the last step
    // Within a step: what code moved, and the bodies that Bullet may have moved.
    std::vector<Part> partsByType_;  // by component type index
    std::vector<Rigidbody*> movedBodies_;
    std::vector<Collider*> movedColliders_;
    std::vector<Rigidbody*> awake_;
    std::vector<btCollisionObject*> activeObjects_;  // of awake_, in Bullet's order: kept for its room
    std::vector<MoverBounds> movers_;                // what moves with a body, for the trigger tests
    bool aabbsCurrent_ = true;                       // every moved object's bounds are up to date

    TouchSet contacts_;
    // By manifold index, as of the last step: the manifold and where its findings begin in
    // contacts_.lastFound (with one more entry for the end).
    struct ManifoldSeen {
        const btPersistentManifold* manifold;
        size_t firstFound;
    };
    std::vector<ManifoldSeen> manifoldsSeen_;
    bool rescanTouches_ = true;  // what the last step found may not hold for its manifolds
    TouchSet overlaps_;
    bool touchesLeft_ = false;  // a collider in a touch has left the world
    std::vector<Event> pending_;
    bool measureBulletStep_ = false;
    double bulletStepSeconds_ = 0.0;

    BulletPool bulletPool_;  // before Bullet's world, which goes first
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<ProxyPairCache> pairCache_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace engine
