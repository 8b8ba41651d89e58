/*
 * Moves a component through waking, enabling and disabling, and answers name, tag and transform
 * queries from the game object that holds it. RefreshLifecycle compares what the object's state
 * and the component's own switch call for with enabledNow_, then runs just the hooks that close
 * the gap, so a repeat call with nothing changed runs none. It allows for hooks that call back in,
 * switch things off or free the component.
 */
#include "Engine/Objects/Component.h"

#include "Engine/Objects/ComponentPool.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/Script.h"
#include "Engine/Objects/World.h"

namespace engine {

Component::~Component() = default;

void* Component::operator new(std::size_t size) {
    return ComponentPool::Allocate(size);
}
// The virtual destructor makes size that of the actual class, so the slot returns to the pool it
// came from.
void Component::operator delete(void* memory, std::size_t size) {
    ComponentPool::Release(memory, size);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::Reflect(Reflector& /*reflector*/) {}

void Component::SetEnabledNow(bool enabled) {
    enabledNow_ = enabled;
    // The frame keeps the state of the scripts it runs each frame.
    if (type().hooks != 0) World::current().ScriptStateChanged();
}

void Component::RefreshLifecycle() {
    // A hook may free this component at once; the control block tells us afterwards.
    auto control = this->control();
    auto gone = [&] { return !control->live; };
    // A component added while its object is being freed (from an OnDestroy, say) never wakes.
    const bool live = !control->freeing && !gameObject_->beingFreed() && gameObject_->inScene() &&
                      gameObject_->activeInHierarchy();
    if (!live) {
        World::current().routines().StopOwnedBy(*this);
        if (enabledNow_) {
            // Cleared before the hook, so a refresh made from inside OnDisable does not run it
            // twice.
            SetEnabledNow(false);
            OnDisable();
        }
        return;
    }
    if (!awoken_) {
        // Set first, so that a refresh from inside Awake cannot wake it again.
        awoken_ = true;
        Awake();
        // gone() is tested first because gameObject_ belongs to the component that Awake may have
        // freed.
        if (gone() || !gameObject_->activeInHierarchy()) return;
    }
    // Read after Awake, so a component that switches itself off there gets neither OnEnable nor
    // OnDisable.
    const bool wanted = enabledSelf();
    if (wanted == enabledNow_) return;
    SetEnabledNow(wanted);
    if (!wanted) {
        OnDisable();
        return;
    }
    OnEnable();
    if (gone()) return;
    if (auto* script = dynamic_cast<Script*>(this); script && !script->started()) {
        World::current().QueueStart(*script);
    }
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject().inScene()) RefreshLifecycle();
}

void Behaviour::Reflect(Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("enabled", enabled_);
}

}  // namespace engine
