#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "Engine/Quaternion.h"
#include "Engine/Vector3.h"

namespace engine {

class GameObject;
class Transform;
class Component;

// Shared by an object and every handle to it: a handle reads the object through it, so that a
// destroyed object reads as absent everywhere at once.
struct ObjectControl {
    class Object* live = nullptr;  // until the object is freed
    bool destroyed = false;        // set as soon as Destroy is called
    bool freeing = false;          // its destruction hooks are running
};

// Base of everything that can be destroyed: game objects, components and assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const = 0;
    bool destroyed() const { return control_->destroyed; }
    const std::shared_ptr<ObjectControl>& control() const { return control_; }

    // Marks the object destroyed now and frees it at the end of the frame (or after `delay`
    // seconds of game time). Destroying a game object destroys its children and components.
    static void Destroy(Object* object, float delay = 0.0f);
    static void DestroyImmediate(Object* object);

    // Keeps a root object (or the root above it) alive when another scene is loaded.
    static void DontDestroyOnLoad(GameObject* object);

    static GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    static GameObject& Instantiate(const GameObject& original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);
    // Clones the component's object and returns the matching component of the clone.
    template <class T>
    requires(!std::is_same_v<T, GameObject>) static T& Instantiate(const T& original,
                                                                   Transform* parent = nullptr);

protected:
    // Marks this object and everything it owns destroyed, before its hooks run.
    virtual void MarkDestroyed();
    friend class World;

private:
    std::shared_ptr<ObjectControl> control_;
};

}  // namespace engine
