#pragma once

#include "Src/Scripts/Player/Abilities/Ability.h"

// A jump whose landing shock wave comes from the character's animation; the player takes no damage for 1.5 s.
class Shock : public Ability {
public:
    void Activate() override;
};
