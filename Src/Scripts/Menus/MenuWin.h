#pragma once

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Menus/AMenu.h"

namespace engine {
class Button;
}

// The plain win screen: Next, through an interstitial.
class MenuWin : public AMenu {
public:
    engine::Ref<engine::Button> bNext;

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};
