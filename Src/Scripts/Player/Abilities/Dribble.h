#pragma once

#include "Src/Scripts/Player/Abilities/Ability.h"

// Holds the ball at the player's feet for a second.
class Dribble : public Ability {
public:
    void Activate() override;
};
