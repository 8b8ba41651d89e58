#pragma once

#include "Src/Scripts/Player/Abilities/Ability.h"

// A slide tackle, ended by the character's end-of-slide animation event.
class Tackle : public Ability {
public:
    void Activate() override;
};
