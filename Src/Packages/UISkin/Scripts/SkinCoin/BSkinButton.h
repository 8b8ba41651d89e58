#pragma once

#include "Engine/Objects/Ref.h"
#include "Src/Packages/UISkin/Scripts/SkinButton.h"

namespace engine {
class TextLabel;
}

// A skin button that also buys its skin with coins; bought skins are unlocked, not selected.
class BSkinButton : public SkinButton {
public:
    engine::Ref<engine::Button> bBuy;
    engine::Ref<engine::TextLabel> tBuy;

    void SetupUI() override;
    void UpdateUI() override;

    // Replaces the plain button's start: only the buy button is wired.
    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Buy();
};
