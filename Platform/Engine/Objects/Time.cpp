#include "Engine/Objects/Time.h"

#include <algorithm>

#include "Engine/Objects/World.h"

namespace engine {

namespace {
// What the clocks read while no world runs; setting them then changes nothing.
World::TimeState& State() {
    static World::TimeState idle;
    if (!World::exists()) return idle = World::TimeState{};
    return World::current().time();
}
// A step shorter than this would never let the physics catch up with a frame.
constexpr float kMinimumFixedStep = 1e-5f;
}  // namespace

double Time::time() {
    return State().time;
}
double Time::unscaledTime() {
    return State().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return State().realtime;
}
float Time::deltaTime() {
    return State().deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
double Time::fixedTime() {
    return State().fixedTime;
}
float Time::timeScale() {
    return State().timeScale;
}
std::uint64_t Time::frameCount() {
    return State().frameCount;
}

void Time::SetTimeScale(float scale) {
    State().timeScale = std::max(0.0f, scale);
}
void Time::SetFixedDeltaTime(float step) {
    State().fixedDeltaTime = std::max(kMinimumFixedStep, step);
}

}  // namespace engine
