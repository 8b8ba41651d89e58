#pragma once

#include "Engine/Objects/Ref.h"
#include "Src/Packages/UISkin/Scripts/SkinMenu.h"

class Skin;

// The shop with a button that unlocks and selects a random locked skin for a watched video.
class SMUnlockRandom : public SkinMenu {
public:
    engine::Ref<engine::Button> bUnlock;

    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Unlock();

    engine::Ref<Skin> _toUnlock;
};
