#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Engine/Objects/Object.h"

namespace engine {

class GameObject;
class Transform;
class Reflector;
struct ComponentType;

// Something attached to a game object. The lifecycle hooks here are shared by every component;
// scripts add the per-frame hooks.
class Component : public Object {
public:
    ~Component() override;

    // Components live side by side in pools, per size, rather than scattered on the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size);

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    const ComponentType& type() const { return *type_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Designer-set fields and methods callable by name; subclasses call their base first.
    virtual void Reflect(Reflector& reflector);

    // Whether this component takes part when its object is active (Behaviour adds a switch).
    virtual bool enabledSelf() const { return true; }
    // Awake has run and the component is neither destroyed nor on an inactive object.
    bool isActiveAndEnabled() const { return enabledNow_; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Its object, or one above it, was moved under another parent.
    virtual void OnTransformParentChanged() {}

    // Brings the hooks in line with the object's state: creation, enable and disable.
    void RefreshLifecycle();

private:
    friend class GameObject;
    friend class Transform;
    friend class World;

    void SetEnabledNow(bool enabled);

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool awoken_ = false;
    bool enabledNow_ = false;
};

// A component with an enabled switch.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool enabledSelf() const override { return enabled_; }
    void Reflect(Reflector& reflector) override;

private:
    bool enabled_ = true;
};

}  // namespace engine
