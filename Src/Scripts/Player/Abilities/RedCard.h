#pragma once

#include "Src/Scripts/Player/Abilities/Ability.h"

// Shows the red card; the character's animation event spawns the blast that stuns opponents.
class RedCard : public Ability {
public:
    void Activate() override;
};
