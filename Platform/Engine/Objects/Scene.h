#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

// An ordered list of root objects, which it owns.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // The roots in order.
    std::vector<GameObject*> GetRootGameObjects() const;
    // Calls `visit` with each root in order, without making a list of them; `visit` must not add or
    // remove roots.
    template <class Visit>
    void ForEachRoot(Visit&& visit) const {
        for (const auto& root : roots_) {
            if (root) visit(*root);
        }
    }
    size_t rootCount() const;

private:
    friend class World;
    friend class Transform;
    friend class GameObject;

    void AddRoot(std::unique_ptr<GameObject> root, size_t index = SIZE_MAX);
    std::unique_ptr<GameObject> RemoveRoot(const GameObject& root);
    // The root's place among the roots, and moving it to another place.
    size_t IndexOf(const GameObject& root);
    void MoveRoot(const GameObject& root, size_t index);

    // Closes the empty slots that removals left, keeping the order.
    void Compact();
    void IndexFrom(size_t slot);

    std::string name_;
    // In order. A removed root leaves an empty slot, closed once they are many, so that removing
    // one of many roots costs no scan and no shift of all the others.
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::unordered_map<const GameObject*, size_t> slots_;  // each root's slot in roots_
    size_t emptySlots_ = 0;
};

}  // namespace engine
