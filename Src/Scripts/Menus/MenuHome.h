#pragma once

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Menus/AMenu.h"

namespace engine {
class Button;
}
class BMReward;

// The home screen: Play (through an interstitial, or the chest screen when one is due), the
// settings and the two showrooms.
class MenuHome : public AMenu {
public:
    engine::Ref<engine::Button> bPlay;
    engine::Ref<engine::Button> bSetting;
    engine::Ref<engine::Button> bSkinBalls;
    engine::Ref<engine::Button> bSkinPlayer;
    engine::Ref<BMReward> bonusMenuReward;

    // Play: the chest screen when one is due, else the level after an interstitial.
    void OnPlay();

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};
