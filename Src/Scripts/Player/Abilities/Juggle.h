#pragma once

#include "Src/Scripts/Player/Abilities/Ability.h"

// Juggles the ball over the player's head for three seconds.
class Juggle : public Ability {
public:
    void Activate() override;
};
