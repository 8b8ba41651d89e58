/*
 * Holds a scene's roots in order, passes their ownership in and out, and tells the current world
 * after each change to the list.
 */
#include "Engine/Scene.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/World.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& root : roots_) roots.push_back(root.get());
    return roots;
}

size_t Scene::rootCount() const {
    return roots_.size();
}

void Scene::AddRoot(std::unique_ptr<GameObject> root, size_t index) {
    // The default index, SIZE_MAX, is clamped to the end and so appends.
    index = std::min(index, roots_.size());
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(root));
    World::current().HierarchyChanged();
}

std::unique_ptr<GameObject> Scene::RemoveRoot(const GameObject& root) {
    auto at = std::ranges::find_if(roots_, [&](const auto& r) { return r.get() == &root; });
    // An object that is not a root here leaves the world untold.
    if (at == roots_.end()) return nullptr;
    // Ownership is taken before the erase, which would otherwise destroy the object.
    auto removed = std::move(*at);
    roots_.erase(at);
    World::current().HierarchyChanged();
    return removed;
}

}  // namespace engine
