#pragma once

#include <memory>
#include <string>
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
    size_t rootCount() const;

private:
    friend class World;
    friend class Transform;
    friend class GameObject;

    void AddRoot(std::unique_ptr<GameObject> root, size_t index = SIZE_MAX);
    std::unique_ptr<GameObject> RemoveRoot(const GameObject& root);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
