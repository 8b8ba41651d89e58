#pragma once

#include "Src/Scripts/Player/Abilities/Ability.h"

// Kicks the ball at the nearest opponent in range, or at the goal when there is none.
class Shoot : public Ability {
public:
    void Activate() override;
};
