/*
 * Keeps the object tree and converts poses between local and world space. Only the local pose is
 * stored; world values are worked out by walking up the parents when asked for, so moving a parent
 * writes nothing to its children. Pose setters end in Touch, which gives a fresh stamp and, when
 * something at or below is watched, lists the transform for the watcher. Reparenting goes through
 * DetachChild and AttachChild, which move ownership and keep the ancestors' counters equal to the
 * totals of their subtrees.
 */
#include "Engine/Objects/Transform.h"

#include <algorithm>
#include <array>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/Scene.h"
#include "Engine/Objects/World.h"

namespace engine {

namespace {
// One counter for all transforms, so that worldStamp can take the largest along the chain. With a
// counter per transform, an own stamp of 9 would hide a parent going from 3 to 4; here the
// parent's next stamp is above both.
std::uint64_t gLastStamp = 0;
// Deeper hierarchies than this take the plain recursive walks.
constexpr int kMaxPoseDepth = 64;
}  // namespace

size_t Transform::childCount() const {
    return children_.size();
}

Transform* Transform::GetChild(size_t index) const {
    return index < children_.size() ? &children_[index]->transform() : nullptr;
}

// Takes the first child of that name at each level and never goes back: with two children "a" of
// which the second alone has a "b", "a/b" gives null. "a/" gives the same as "a", and an empty
// path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (at && !path.empty()) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : at->children_) {
            if (child->name() == part) {
                next = &child->transform();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

size_t Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject().scene()->IndexOf(gameObject());
    const auto& siblings = parent_->children_;
    auto at = std::ranges::find_if(siblings, [&](const auto& s) { return s.get() == &gameObject(); });
    return static_cast<size_t>(at - siblings.begin());
}

// Under a parent the index counts after the transform was taken out: in A, B, C, moving A to 1
// leaves B, C and gives B, A, C. An index past the end means last. There is no Touch, as the order
// of siblings has no part in the pose.
void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) return gameObject().scene()->MoveRoot(gameObject(), index);
    auto& siblings = parent_->children_;
    auto at = std::ranges::find_if(siblings, [&](const auto& s) { return s.get() == &gameObject(); });
    if (at == siblings.end()) return;
    auto self = std::move(*at);
    siblings.erase(at);
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())),
                    std::move(self));
    if (gameObject().inScene()) World::current().HierarchyChanged();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(SIZE_MAX);
}

// A transform counts as its own child here, which SetParent relies on to refuse itself, and
// anything below it, as its parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->parent_) {
        if (at == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* at = this;
    while (at->parent_) at = at->parent_;
    return *at;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || (parent && parent->IsChildOf(*this))) return;
    auto& object = gameObject();
    Scene* scene = parent ? parent->gameObject().scene() : object.scene();
    if (!scene && !parent) return;  // a template root stays where it is

    // Read before the detach: with the parent gone, the same calls would give the local values.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    std::unique_ptr<GameObject> self =
        parent_ ? parent_->DetachChild(object) : object.scene()->RemoveRoot(object);
    parent_ = nullptr;
    Touch();
    if (parent) {
        parent->AttachChild(std::move(self), SIZE_MAX);
    } else {
        scene->AddRoot(std::move(self));
    }
    // Needs the new parent in place, as SetPosition and SetRotation convert through it. The scale
    // is divided per axis: world 6 under a parent of 2 gives local 3.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        localScale_ =
            Vector3(worldScale.x / parentScale.x, worldScale.y / parentScale.y, worldScale.z / parentScale.z);
    }
    object.SetScene(scene);
    object.RefreshActive();
    // Comes last, so that the hooks see the new parent, scene and active state. Inactive objects
    // of the subtree are told too.
    object.VisitSubtree(true, [](const GameObject& moved) {
        for (const auto& component : moved.components()) component->OnTransformParentChanged();
        return true;
    });
}

void Transform::AdoptChild(std::unique_ptr<GameObject> child) {
    GameObject& adopted = *child;
    AttachChild(std::move(child), SIZE_MAX);
    adopted.SetScene(gameObject().scene());
    adopted.UpdateActiveInHierarchy();
}

// `child` must be one of the children, as the search result is used as it is. Its whole subtree
// leaves with it, so its totals come off this transform and those above: a child with 3 watches at
// and below it takes 3 from each.
std::unique_ptr<GameObject> Transform::DetachChild(const GameObject& child) {
    auto at = std::ranges::find_if(children_, [&](const auto& c) { return c.get() == &child; });
    auto detached = std::move(*at);
    children_.erase(at);
    AddUp(&Transform::watches_, -static_cast<std::int64_t>(detached->transform_->watches_));
    AddUp(&Transform::frameScripts_, -static_cast<std::int64_t>(detached->transform_->frameScripts_));
    detached->transform_->parent_ = nullptr;
    detached->transform_->Touch();
    if (gameObject().inScene()) World::current().HierarchyChanged();
    return detached;
}

void Transform::AttachChild(std::unique_ptr<GameObject> child, size_t index) {
    child->transform_->parent_ = this;
    AddUp(&Transform::watches_, child->transform_->watches_);
    AddUp(&Transform::frameScripts_, child->transform_->frameScripts_);
    child->transform_->Touch();
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    if (gameObject().inScene()) World::current().HierarchyChanged();
}

void Transform::Touch() {
    stamp_ = ++gLastStamp;
    QueueMoved(0);
}

// Lists the transform when more than `unseen` of what is watched at and below it may have moved.
void Transform::QueueMoved(std::uint32_t unseen) {
    // The 0 from Touch asks whether anything is watched at all; the flag keeps the transform from
    // being listed twice before TakenFromMoved clears it. World::current() is reached only past
    // this test, so unwatched transforms can move with no world running.
    if (watches_ <= unseen || movedQueued_) return;
    movedQueued_ = true;
    World::current().movedTransforms().emplace_back(this);
}

void Transform::NotifyWatchers() {
    QueueMoved(0);
}

void Transform::AddWatch(int count) {
    ownWatches_ = static_cast<std::uint32_t>(static_cast<std::int64_t>(ownWatches_) + count);
    AddUp(&Transform::watches_, count);
}

void Transform::AddUp(std::uint32_t Transform::*counter, std::int64_t count) {
    if (count == 0) return;
    for (Transform* at = this; at; at = at->parent_)
        at->*counter = static_cast<std::uint32_t>(static_cast<std::int64_t>(at->*counter) + count);
}

void Transform::SetPositionAndRotationForWatcher(const Vector3& position, const Quaternion& rotation) {
    const bool wasQueued = movedQueued_;
    movedQueued_ = true;  // held off while the pose is set
    SetPositionAndRotation(position, rotation);
    movedQueued_ = wasQueued;
    // With 3 watches at and below, all 3 on this object, nothing is listed. With 4 and 3,
    // something below was carried along without the watcher's knowledge, so the transform is
    // listed.
    if (!wasQueued) QueueMoved(ownWatches_);
}

std::uint64_t Transform::worldStamp() const {
    std::uint64_t stamp = stamp_;
    for (const Transform* at = parent_; at; at = at->parent_) stamp = std::max(stamp, at->stamp_);
    return stamp;
}

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    Touch();
}
void Transform::SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = rotation.normalized();
    Touch();
}
void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    Touch();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Transform::Pose Transform::WorldPose(const Vector3& local) const {
    return WalkPose(&local);
}

Transform::Pose Transform::WorldPose() const {
    return WalkPose(nullptr);
}

// Position bottom-up and rotation top-down, in the same order of operations as TransformPoint and
// rotation(), so that the results are the same to the last bit.
Transform::Pose Transform::WalkPose(const Vector3* local) const {
    std::array<const Transform*, kMaxPoseDepth> chain;
    size_t depth = 0;
    for (const Transform* at = this; at; at = at->parent_) {
        // Reached when the chain is full and a parent is still to come; exactly kMaxPoseDepth
        // transforms fit.
        if (depth == chain.size()) return {local ? TransformPoint(*local) : position(), rotation()};
        chain[depth++] = at;
    }
    Vector3 point =
        local ? localPosition_ + localRotation_ * Vector3::Scale(localScale_, *local) : localPosition_;
    for (size_t i = 1; i < depth; ++i) {
        const Transform& at = *chain[i];
        point = at.localPosition_ + at.localRotation_ * Vector3::Scale(at.localScale_, point);
    }
    Quaternion rotation = chain[depth - 1]->localRotation_;
    // Starts at the root and multiplies downwards: depth 3 gives chain[2] * chain[1] * chain[0],
    // and at depth 1 the loop does not run.
    for (size_t i = depth - 1; i-- > 0;) rotation = rotation * chain[i]->localRotation_;
    return {point, rotation};
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes the parents from the root down, then its own steps in reverse: offset, rotation, scale.
// With position x 10, scale 2 and no rotation, world x 14 gives 2. An axis scaled to 0 gives 0
// instead of a division by zero.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    auto divide = [](float value, float scale) { return scale == 0.0f ? 0.0f : value / scale; };
    return Vector3(divide(unrotated.x, localScale_.x), divide(unrotated.y, localScale_.y),
                   divide(unrotated.z, localScale_.z));
}

// In local space the delta is turned but not scaled, so its length is in world units either way.
void Transform::Translate(const Vector3& delta, bool inWorldSpace) {
    SetPosition(position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (inWorldSpace) {
        SetRotation(turn * rotation());
    } else {
        SetLocalRotation(localRotation_ * turn);
    }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    // A target at the transform's own position gives no direction, and the rotation stays as it
    // was.
    if (direction.sqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Reflect(Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("position", localPosition_);
    reflector.Field("rotation", localRotation_);
    reflector.Field("scale", localScale_);
    Touch();  // the fields may have been written
}

}  // namespace engine
