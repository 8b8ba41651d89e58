/*
 * Clones an object, gives the clone an owner and poses it. Both other functions end in PlaceCopy,
 * and the component one then looks up its counterpart by position among the live components.
 */
#include "Engine/Instantiate.h"

#include "Engine/ContentBuilder.h"
#include "Engine/Scene.h"
#include "Engine/World.h"

namespace engine {

GameObject& PlaceCopy(const GameObject& original, Transform* parent,
                      const std::function<void(Transform&)>& pose) {
    auto copy = ContentBuilder::Clone(original);
    // Taken before the moves below, which leave copy empty.
    GameObject& placed = *copy;
    if (parent) {
        parent->AdoptChild(std::move(copy));
    } else {
        World::current().AdoptRoot(std::move(copy));
    }
    // Posed after adoption, so world coordinates are resolved under the new parent, and before the
    // sync, so that it sees the final pose.
    pose(placed.transform());
    if (placed.inScene()) World::current().SyncPlacedCopy(placed);
    return placed;
}

GameObject& CloneIntoScene(const GameObject& original, Transform* parent, bool worldPositionStays) {
    const Vector3 position = original.transform().position();
    const Quaternion rotation = original.transform().rotation();
    // Without a parent the copy is a root where the original is, even when the original is a child.
    return PlaceCopy(original, parent, [&](Transform& placed) {
        if (worldPositionStays || !parent) placed.SetPositionAndRotation(position, rotation);
    });
}

Component& CloneComponentIntoScene(const Component& original, Transform* parent) {
    const GameObject& object = original.gameObject();
    size_t index = 0;
    for (const auto& component : object.components()) {
        if (component.get() == &original) break;
        // With A, a destroyed B, then C, C gets index 1, and the loop below returns the copy's
        // second component.
        if (!component->destroyed()) ++index;
    }
    GameObject& copy = CloneIntoScene(object, parent, false);
    size_t live = 0;
    for (const auto& component : copy.components()) {
        if (live++ == index) return *component;
    }
    // Reached only when the copy has too few components for the index.
    return copy.transform();
}

}  // namespace engine
