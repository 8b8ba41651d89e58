#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace engine {

class GameObject;
class Transform;
class Component;

// Shared by an object and every handle to it: a handle reads the object through it, so that a
// freed object reads as absent everywhere at once. Its address is the object's identity.
struct ObjectControl {
    class Object* live = nullptr;   // until the object is freed
    bool destroyRequested = false;  // Destroy was called: it goes at the end of the frame
    bool freeing = false;           // its disable and destroy hooks are running
};

// Base of everything that can be destroyed: game objects, components and assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const = 0;
    const std::shared_ptr<ObjectControl>& control() const { return control_; }

    // Frees the object at the end of the frame (or after `delay` seconds of game time); until
    // then it and everything below it stay whole. Freeing runs the disable and destroy hooks of
    // everything below while all of it is still reachable, then every handle reads absent.
    static void Destroy(Object* object, float delay = 0.0f);
    // Does the same at once.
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

private:
    std::shared_ptr<ObjectControl> control_;
};

}  // namespace engine
