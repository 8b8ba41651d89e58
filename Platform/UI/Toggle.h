#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Event.h"

namespace engine {

// An on/off switch; changing its state raises onValueChanged with the new state.
class Toggle final : public Behaviour {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);

    void Reflect(Reflector& reflector) override;

private:
    bool isOn_ = true;
};

}  // namespace engine
