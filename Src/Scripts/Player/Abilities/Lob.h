#pragma once

#include "Src/Scripts/Player/Abilities/Ability.h"

// Lobs the ball forward; the nearest opponent in range is remembered as the target.
class Lob : public Ability {
public:
    void Activate() override;
};
