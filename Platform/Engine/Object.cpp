/*
 * Runs an object's lifetime through a shared control block that records whether it is destroyed
 * and where it lives. Destroy marks the object at once and leaves the freeing to the world's
 * queue, while DestroyImmediate has the world free it on the spot. Both turn away a transform
 * before marking anything.
 */
#include "Engine/Object.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Instantiate.h"
#include "Engine/Time.h"
#include "Engine/World.h"

namespace engine {

Object::Object() : control_(std::make_shared<ObjectControl>()) {
    control_->live = this;
}

Object::~Object() {
    control_->destroyed = true;
    // Whoever still shares the control block sees null here instead of a dangling pointer.
    control_->live = nullptr;
}

void Object::MarkDestroyed() {
    control_->destroyed = true;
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
    if (!object || object->destroyed() || RefusedAsTransform(*object)) return;
    auto& world = World::current();
    if (delay > 0.0f) {
        auto target = object->control();
        // Captures the control block rather than the pointer, because the object may be freed
        // before the delay ends. Until the callback runs the object is not marked destroyed.
        world.routines().Delay(nullptr, Time::time() + delay, false, Time::frameCount(), [target] {
            if (target->live && !target->destroyed) Destroy(target->live);
        });
        return;
    }
    // Marking before queueing makes a repeated Destroy return early, so it does not queue the
    // object again.
    object->MarkDestroyed();
    world.QueueDestroy(*object);
}

void Object::DestroyImmediate(Object* object) {
    // Tests live rather than destroyed(), so an object already marked by Destroy can still be
    // freed now.
    if (!object || !object->control_->live || RefusedAsTransform(*object)) return;
    if (!object->destroyed()) object->MarkDestroyed();
    World::current().FreeNow(*object);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->destroyed() || !object->inScene()) return;
    // Passes on the root, so naming a child keeps its topmost ancestor.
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
