/*
 * Ties each object's shared control block to its lifetime, and passes destruction and cloning on
 * to the current world and the functions that copy into the scene. Destroy only queues or
 * schedules the object, while DestroyImmediate has the world free it within the call; both first
 * turn away null and an object's own transform.
 */
#include "Engine/Objects/Object.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Instantiate.h"
#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Debug.h"

namespace engine {

Object::Object() : control_(std::make_shared<ObjectControl>()) {
    control_->live = this;
}

Object::~Object() {
    // Handles share the block and may outlive the object; clearing the pointer makes them read as
    // absent.
    control_->live = nullptr;
}

namespace {
// A transform goes only with its object; refused before anything reads it as destroyed.
bool RefusedAsTransform(const Object& object) {
    const auto* component = dynamic_cast<const Component*>(&object);
    if (!component || component != &component->gameObject().transform()) return false;
    Debug::LogError("A transform cannot be destroyed without its object", &object);
    return true;
}
}  // namespace

void Object::Destroy(Object* object, float delay) {
    if (!object || object->control_->destroyRequested || RefusedAsTransform(*object)) return;
    auto& world = World::current();
    if (delay > 0.0f) {
        // The control block is captured rather than the raw pointer, because the object may be
        // freed before the delay ends. destroyRequested stays unset meanwhile, so a later Destroy
        // without a delay still goes through.
        auto target = object->control();
        world.routines().Delay(nullptr, Time::time() + delay, false, Time::frameCount(), [target] {
            if (target->live) Destroy(target->live);
        });
        return;
    }
    object->control_->destroyRequested = true;
    world.QueueDestroy(*object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || RefusedAsTransform(*object)) return;
    World::current().FreeNow({object});
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->inScene()) return;
    World::current().KeepAcrossLoads(object->transform().root().gameObject());
}

GameObject& Object::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return CloneIntoScene(original, parent, worldPositionStays);
}

GameObject& Object::Instantiate(const GameObject& original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    return PlaceCopy(original, parent,
                     [&](Transform& placed) { placed.SetPositionAndRotation(position, rotation); });
}

}  // namespace engine
