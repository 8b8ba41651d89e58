#include "Cameras/CameraNoise.h"

#include <cmath>
#include <numbers>

#include "Engine/Objects/ComponentType.h"
#include "Engine/Objects/Reflector.h"

namespace engine {

ENGINE_COMPONENT(CameraNoise, 0)

namespace {
// A gain of 1 moves the camera by up to this many metres.
constexpr double kMetresPerGain = 0.05;
// Two unrelated rates, so that the shake doesn't trace a simple line.
constexpr double kRightHertz = 7.3;
constexpr double kUpHertz = 9.1;
}  // namespace

Vector3 CameraNoise::Offset(double time) const {
    const double turns = 2.0 * std::numbers::pi * time * frequencyGain_;
    const double reach = kMetresPerGain * amplitudeGain_;
    return {static_cast<float>(reach * std::sin(turns * kRightHertz)),
            static_cast<float>(reach * std::sin(turns * kUpHertz + 1.0)), 0.0f};
}

void CameraNoise::Reflect(Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("amplitudeGain", amplitudeGain_);
    reflector.Field("frequencyGain", frequencyGain_);
}

}  // namespace engine
