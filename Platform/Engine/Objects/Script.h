#pragma once

#include <functional>
#include <type_traits>

#include "Engine/Objects/Component.h"
#include "Engine/Objects/ComponentType.h"
#include "Engine/Objects/Routines.h"

namespace engine {

class Collider;
struct Collision;

// Base of game code: the per-frame, application and contact hooks, and delayed routines that
// belong to this component.
class Script : public Behaviour {
public:
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Contacts and triggers reach disabled scripts too, never inactive objects.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // Runs `action` once after `delaySeconds` of game time (or real time), never inside this call;
    // the routine dies when this component's object is deactivated or destroyed. Asked while the
    // object is inactive (from the disable hook of its deactivation too), it never runs.
    RoutineHandle Invoke(float delaySeconds, std::function<void()> action, bool realTime = false);
    // Calls `step` once per frame, from the next frame on, until it returns true; the same rules.
    RoutineHandle StartPolling(std::function<bool()> step);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    bool started() const { return started_; }

private:
    friend class World;
    bool started_ = false;
};

template <class T>
std::uint32_t DetectScriptHooks() {
    // A hook that T or a base between T and Script overrides has a member pointer type of that class.
    std::uint32_t hooks = 0;
    if (!std::is_same_v<decltype(&T::Update), void (Script::*)()>) hooks |= kHookUpdate;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Script::*)()>) hooks |= kHookFixedUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Script::*)()>) hooks |= kHookLateUpdate;
    return hooks;
}

}  // namespace engine
