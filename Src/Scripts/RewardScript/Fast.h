#pragma once

#include "Src/Packages/UIBonus/Scripts/Bonus.h"

// The speed power-up: the player runs at 12 m/s instead of 7.
class Fast : public Bonus {
public:
    void Activate() override;
    void Deactivate() override;
};
