#pragma once

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Menus/AMenu.h"

namespace engine {
class Button;
}

// The lose screen: Retry (through an interstitial) and the skip-level reward.
class MenuLose : public AMenu {
public:
    engine::Ref<engine::Button> bRetry;
    engine::Ref<engine::Button> bSkip;

    void Start() override;
    // The skip button is usable exactly while a rewarded video is ready.
    void Update() override;
    void Reflect(engine::Reflector& r) override;
};
