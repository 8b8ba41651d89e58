/*
 * Keeps a scene's roots in order, with a map from each root to its slot so that one is found
 * without a scan. Removal leaves a null slot, and roots_.size() stays equal to slots_.size() plus
 * emptySlots_. Adding, removing or moving a root tells the current world that the hierarchy
 * changed.
 */
#include "Engine/Objects/Scene.h"

#include <algorithm>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/World.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(slots_.size());
    for (const auto& root : roots_) {
        if (root) roots.push_back(root.get());
    }
    return roots;
}

size_t Scene::rootCount() const {
    return slots_.size();
}

void Scene::AddRoot(std::unique_ptr<GameObject> root, size_t index) {
    // `index` counts roots, not slots, so empty slots must close before it can serve as a
    // position; an index at or past the root count appends.
    if (index < slots_.size()) {
        Compact();
        roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(root));
        IndexFrom(index);
    } else {
        slots_[root.get()] = roots_.size();
        roots_.push_back(std::move(root));
    }
    World::current().HierarchyChanged();
}

std::unique_ptr<GameObject> Scene::RemoveRoot(const GameObject& root) {
    const auto slot = slots_.find(&root);
    if (slot == slots_.end()) return nullptr;
    auto removed = std::move(roots_[slot->second]);
    slots_.erase(slot);
    ++emptySlots_;
    // With roots A, B, C, removing A leaves one empty slot against two roots; removing B makes it
    // two against one, so the list closes up and C moves to slot 0.
    if (emptySlots_ > slots_.size()) Compact();
    World::current().HierarchyChanged();
    return removed;
}

size_t Scene::IndexOf(const GameObject& root) {
    Compact();
    const auto slot = slots_.find(&root);
    return slot == slots_.end() ? roots_.size() : slot->second;
}

void Scene::MoveRoot(const GameObject& root, size_t index) {
    const size_t from = IndexOf(root);
    if (from == roots_.size()) return;
    auto moved = std::move(roots_[from]);
    roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(from));
    index = std::min(index, roots_.size());
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(moved));
    // Moving A to 2 in A, B, C, D gives B, C, A, D; slots before the smaller position keep their
    // numbers.
    IndexFrom(std::min(from, index));
    World::current().HierarchyChanged();
}

void Scene::Compact() {
    if (emptySlots_ == 0) return;
    std::erase(roots_, nullptr);
    emptySlots_ = 0;
    IndexFrom(0);
}

void Scene::IndexFrom(size_t slot) {
    for (; slot < roots_.size(); ++slot) slots_[roots_[slot].get()] = slot;
}

}  // namespace engine
