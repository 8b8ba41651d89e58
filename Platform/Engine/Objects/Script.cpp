/*
 * Starts delayed and polling routines in the current world's list with this script as their owner,
 * which is how StopAllRoutines finds them again.
 */
#include "Engine/Objects/Script.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"

namespace engine {

RoutineHandle Script::Invoke(float delaySeconds, std::function<void()> action, bool realTime) {
    // An empty action or an inactive object gives a handle with id 0, which tests false.
    if (!action || !gameObject().activeInHierarchy()) return {};
    const double now = realTime ? Time::realtimeSinceStartup() : Time::time();
    // The due time is absolute: a delay of 2 asked at 10 falls due at 12 on the chosen clock.
    return World::current().routines().Delay(this, now + delaySeconds, realTime, Time::frameCount(),
                                             std::move(action));
}

RoutineHandle Script::StartPolling(std::function<bool()> step) {
    if (!step || !gameObject().activeInHierarchy()) return {};
    return World::current().routines().Poll(this, Time::frameCount(), std::move(step));
}

void Script::StopRoutine(RoutineHandle handle) {
    World::current().routines().Stop(handle);
}

void Script::StopAllRoutines() {
    World::current().routines().StopOwnedBy(*this);
}

}  // namespace engine
