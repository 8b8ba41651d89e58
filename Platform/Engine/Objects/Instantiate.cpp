/*
 * Clones an object, or the object of a given component, and places the copy under a parent or as a
 * root. PlaceCopy fixes the order: clone, attach, pose, then lifecycle hooks, so Awake already
 * sees the final parent and position. Both entry points pass their own work in as the pose
 * callback.
 */
#include "Engine/Objects/Instantiate.h"

#include <algorithm>

#include "Engine/Objects/Scene.h"
#include "Engine/Objects/World.h"

namespace engine {

GameObject& PlaceCopy(const GameObject& original, Transform* parent,
                      const std::function<void(Transform&)>& pose) {
    auto copy = World::current().content().Clone(original);
    GameObject& placed = *copy;
    if (parent) {
        parent->AdoptChild(std::move(copy));
    } else {
        World::current().AdoptRoot(std::move(copy));
    }
    pose(placed.transform());
    // A copy placed under a parent that is in no scene stays without hooks.
    if (placed.inScene()) World::current().SyncLifecycle(placed);
    return placed;
}

namespace {
// Without a parent the copy is a root where the original is, even when the original is a child.
std::function<void(Transform&)> PoseOf(const GameObject& original, Transform* parent,
                                       bool worldPositionStays) {
    const Vector3 position = original.transform().position();
    const Quaternion rotation = original.transform().rotation();
    return [=](Transform& placed) {
        // With a parent and worldPositionStays false, the copy keeps the pose it has after being
        // attached.
        if (worldPositionStays || !parent) placed.SetPositionAndRotation(position, rotation);
    };
}
}  // namespace

GameObject& CloneIntoScene(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return PlaceCopy(original, parent, PoseOf(original, parent, worldPositionStays));
}

Component& CloneComponentIntoScene(const Component& original, Transform* parent) {
    const GameObject& object = original.gameObject();
    const auto& components = object.components();
    // The clone's components are matched by position: the original's third component has index 2
    // and picks the copy's components()[2]. The original must be in its object's list, or the
    // index would equal the list's size.
    const auto index = std::ranges::find_if(components, [&](const auto& c) { return c.get() == &original; }) -
                       components.begin();
    const auto pose = PoseOf(object, parent, false);
    Component* match = nullptr;
    // Picked before the copy's hooks run, which may remove other components.
    PlaceCopy(object, parent, [&](Transform& placed) {
        pose(placed);
        match = placed.gameObject().components()[static_cast<size_t>(index)].get();
    });
    return *match;
}

}  // namespace engine
