#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Objects/Component.h"

namespace engine {

// Position, rotation and scale relative to the parent, and the ordered children, which it owns.
class Transform : public Component {
public:
    Transform* parent() const { return parent_; }
    // Reparents; with `worldPositionStays` the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const;
    Transform* GetChild(size_t index) const;
    Transform* Find(std::string_view path) const;  // "a/b/c" below this transform
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();
    // Takes a detached object (one built outside every scene) as the last child; the caller runs
    // the lifecycle (World::SyncLifecycle) once the object is placed.
    void AdoptChild(std::unique_ptr<GameObject> child);

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    // The world position of a point given in this transform's space and the world rotation, in one
    // walk up the parents; the same values as TransformPoint(local) and rotation().
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };
    Pose WorldPose(const Vector3& local) const;
    // The same values as position() and rotation().
    Pose WorldPose() const;
    // Grows whenever the world pose or scale may have changed (this transform or a parent set, or a
    // new parent): equal stamps mean an unchanged world pose.
    std::uint64_t worldStamp() const;

    // A watcher (the physics) counts what it keeps of this transform's object; while anything at or
    // below a transform is watched, each move, scale or reparent of it puts it once in the world's
    // list of moved transforms, which the watcher takes and clears.
    void AddWatch(int count);
    // Puts the transform in that list, when watched, for a change other than a move.
    void NotifyWatchers();
    // Whether something at or below this transform / on its own object is watched.
    bool watched() const { return watches_ > 0; }
    bool watchedHere() const { return ownWatches_ > 0; }
    // The watcher calls this for each transform it takes from the list.
    void TakenFromMoved() { movedQueued_ = false; }
    // The watcher's own write of a pose it already knows: listed only when something below this
    // transform's object is watched too.
    void SetPositionAndRotationForWatcher(const Vector3& position, const Quaternion& rotation);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(rotation()) * world;
    }

    void Translate(const Vector3& delta, bool inWorldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool inWorldSpace = false);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target) { LookAt(target.position()); }

    void Reflect(Reflector& reflector) override;

private:
    friend class GameObject;
    friend class Scene;
    friend class World;

    std::unique_ptr<GameObject> DetachChild(const GameObject& child);
    void AttachChild(std::unique_ptr<GameObject> child, size_t index);
    void Touch();
    void QueueMoved(std::uint32_t unseen);
    // Adds `count` to `counter` of this transform and of every transform above it.
    void AddUp(std::uint32_t Transform::*counter, std::int64_t count);
    Pose WalkPose(const Vector3* local) const;

    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    std::uint64_t stamp_ = 0;
    std::uint32_t watches_ = 0;     // at and below this transform
    std::uint32_t ownWatches_ = 0;  // on this transform's object
    // Components with a per-frame hook at and below this transform: the frame's walk for its
    // order of scripts passes over the subtrees without any.
    std::uint32_t frameScripts_ = 0;
    bool movedQueued_ = false;
};

}  // namespace engine
