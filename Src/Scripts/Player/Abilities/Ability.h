#pragma once

#include "Engine/Ref.h"
#include "Src/Scripts/Player/Abilities/AbilityState.h"
#include "Src/Scripts/Utils/OVBehaviour.h"
#include "UI/Sprite.h"

// One of the player's abilities, as far as the screens and the resources manager use it so far.
class Ability : public OVBehaviour {
public:
    AbilityState abilityState = AbilityState::Shoot;
    engine::Ref<engine::Sprite> sprite;
    float unlockPercentage = 0.1f;  // the step the ability-progress gauge adds per win, 0.1 to 1
    bool needReward = false;
    float timeFillAmount = 0.0f;  // seconds for the ability button to refill
    bool canUse = false;

    void Reflect(engine::Reflector& r) override;
};
