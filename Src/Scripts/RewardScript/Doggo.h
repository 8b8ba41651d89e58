#pragma once

#include "Src/Packages/UIBonus/Scripts/Bonus.h"

// The pet power-up: the wolf runs beside the player and bites opponents.
class Doggo : public Bonus {
public:
    void Activate() override;
    void Deactivate() override;
};
