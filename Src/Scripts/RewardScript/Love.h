#pragma once

#include "Src/Packages/UIBonus/Scripts/Bonus.h"

// The love power-up: the player's shots charm the opponent they hit.
class Love : public Bonus {
public:
    void Activate() override;
    void Deactivate() override;
};
