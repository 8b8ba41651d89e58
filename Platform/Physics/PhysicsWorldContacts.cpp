// The physics world's contacts and trigger overlaps after the step: which began and ended, and the
// hooks that report them.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Script.h"
#include "Physics/Collision.h"
#include "Physics/PhysicsWorld.h"
#include "Physics/PhysicsWorldShared.h"
#include "Physics/Rigidbody.h"

namespace engine {

namespace {

// Surfaces closer than this count as touching, so that a resting contact does not flicker.
constexpr float kContactOffset = 0.01f;

// Asleep when the last step ended and still: Bullet has not touched its pairs in this step. Static
// objects sleep for ever; bodies carry the flag that the write-back keeps.
bool SleptThroughStep(const btCollisionObject& object) {
    return !object.isActive() && object.getUserIndex() != kAwakeAtLastStep;
}

}  // namespace

// Each pair of colliders with a contact point within reach, once per manifold, in the
// dispatcher's order of manifolds. Bullet keeps points only for pairs that passed ShapesCollide,
// and every change of its answer drops them all (RefreshStaleContacts). A manifold that Bullet
// left alone in the step (the same one at the same place, both objects asleep all through it)
// holds what it held after the last step, so its findings are taken from there.
void PhysicsWorld::FindTouches(std::vector<Found>& found) {
    found.clear();
    const bool reuse = !std::exchange(rescanTouches_, false);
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

void PhysicsWorld::PruneLeftTouches(TouchSet& set) {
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

[[gnu::hot]] void PhysicsWorld::AfterPhysicsStep() {  // hot: runs in every step
    if (pending_.empty()) return;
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
