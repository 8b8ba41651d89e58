#pragma once

#include <functional>

#include "Engine/Objects/GameObject.h"

namespace engine {

// Deep copy of `original` and its children into the scene (under `parent`, or as a root of the
// active scene), with every reference that points into the copied objects remapped to the copy;
// references to anything else are kept. `pose` places the copy before its hooks run.
GameObject& PlaceCopy(const GameObject& original, Transform* parent,
                      const std::function<void(Transform&)>& pose);
GameObject& CloneIntoScene(const GameObject& original, Transform* parent, bool worldPositionStays);
Component& CloneComponentIntoScene(const Component& original, Transform* parent);

template <class T>
requires(!std::is_same_v<T, GameObject>) T& Object::Instantiate(const T& original, Transform* parent) {
    return static_cast<T&>(CloneComponentIntoScene(original, parent));
}

}  // namespace engine
