#pragma once

#include "Src/Packages/UIBonus/Scripts/Bonus.h"

// A power-up still to come: it only says when it is switched.
class Hotdog : public Bonus {
public:
    void Activate() override;
    void Deactivate() override;
};
