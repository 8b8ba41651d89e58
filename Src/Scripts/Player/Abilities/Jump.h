#pragma once

#include "Src/Scripts/Player/Abilities/Ability.h"

// Jumps the player and the ball, unless the player is already in the air.
class Jump : public Ability {
public:
    void Activate() override;
};
