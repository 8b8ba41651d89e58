#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Objects/ComponentType.h"
#include "Engine/Objects/Object.h"
#include "Engine/Objects/Transform.h"

namespace engine {

class Scene;

// A node of the scene: name, tag, layer, an active switch, a transform and components in order
// (the transform first).
class GameObject final : public Object {
public:
    // A new root object in the active scene, or a child of `parent`.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // A root object outside every scene (templates loaded as assets): no hooks run on it.
    static std::unique_ptr<GameObject> CreateDetached(std::string name);

    ~GameObject() override;

    const std::string& name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        layer_ = layer;
        transform_->NotifyWatchers();  // the physics pairs by layer
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    // In a loaded scene (not a template held as an asset).
    bool inScene() const { return scene_ != nullptr; }

    template <class T>
    T& AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T&>(AddComponent(ComponentType::Of<T>()));
    }
    Component& AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* found = Match<T>(*component)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* typed = Match<T>(*component)) found.push_back(typed);
        }
        return found;
    }
    // Depth first from this object; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitSubtree(includeInactive, [&](const GameObject& object) {
            for (auto* typed : object.GetComponents<T>()) found.push_back(typed);
            return true;
        });
        return found;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* at = transform_; at; at = at->parent()) {
            if (auto* found = at->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    // All components, in order.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls `visit` on this object and below, depth first, skipping inactive objects unless
    // asked; stops when `visit` returns false. Returns false when stopped.
    template <class Visit>
    bool VisitSubtree(bool includeInactive, Visit&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (const auto& child : transform_->children_) {
            if (!child->VisitSubtree(includeInactive, visit)) return false;
        }
        return true;
    }

private:
    friend class Component;
    friend class Transform;
    friend class Scene;
    friend class World;

    explicit GameObject(std::string name);

    template <class T>
    static T* Match(Component& component) {
        if constexpr (std::is_same_v<T, Component>) {
            return &component;
        } else if constexpr (std::is_base_of_v<Component, T>) {
            // Whether a type of component is a T, asked once per type: a dynamic_cast compares the
            // names of the classes on its way every time.
            enum class Is : std::uint8_t { Unknown, Yes, No };
            static std::vector<Is> isT;  // by type index
            const std::size_t index = component.type().index;
            if (index >= isT.size()) isT.resize(index + 1, Is::Unknown);
            if (isT[index] == Is::Unknown) isT[index] = dynamic_cast<T*>(&component) ? Is::Yes : Is::No;
            return isT[index] == Is::Yes ? static_cast<T*>(&component) : nullptr;
        } else {
            return dynamic_cast<T*>(&component);
        }
    }

    // Its disable and destroy hooks, or those of an object above it, are running.
    bool beingFreed() const;
    void SetScene(Scene* scene);
    // Recomputes activeInHierarchy below this object and runs the hooks that follow from it.
    void RefreshActive();
    void UpdateActiveInHierarchy();
    std::unique_ptr<Component> RemoveComponent(const Component& component);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
