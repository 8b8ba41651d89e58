#pragma once

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

// An aim button: starts the final shot and places the stadium's aim marker from the angle of an
// aim widget.
class AimBut : public OVBehaviour {
public:
    engine::Ref<engine::RectTransform> Aim;
    engine::Ref<engine::Button> bButtonNewStep;

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    void NewStep();
};
