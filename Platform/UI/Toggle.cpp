/*
 * Holds the switch state and raises onValueChanged for real changes only, after isOn_ is updated,
 * so listeners read the new state.
 */
#include "UI/Toggle.h"

#include "Engine/Objects/ComponentType.h"
#include "Engine/Objects/Reflector.h"

namespace engine {

ENGINE_COMPONENT(Toggle, 0)

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.Invoke(on);
}

void Toggle::Reflect(Reflector& reflector) {
    Behaviour::Reflect(reflector);
    reflector.Field("isOn", isOn_);
}

}  // namespace engine
