#pragma once

#include "Engine/Event.h"
#include "Ludrex/Scripts/BaseManager.h"

// The rate popup of the game scene, as far as the game controller uses it so far: asked to show
// from level 5 on, and its completion (true when a rating was submitted).
class OVRatePopup : public BaseManager {
public:
    engine::Event<bool> onComplete;

    virtual void Show(int initialValue = -1);
};
