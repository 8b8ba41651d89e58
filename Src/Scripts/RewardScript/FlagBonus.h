#pragma once

#include "Src/Packages/UIBonus/Scripts/Bonus.h"
#include "Src/Scripts/Player/Player.h"

// A power-up that is one of the player's flags (IsElectric, IsGiant, IsIce, IsShield). While it
// still has levels to run, or is permanent, it ignores Deactivate: the bonus module switches every
// power-up off before it switches the active ones on, and such a flag stays on in between (the
// giant does not shrink and grow again).
template <void (Player::*Flag)(bool)>
class FlagBonus : public Bonus {
public:
    void Activate() override {
        if (player()) (player()->*Flag)(true);
    }
    void Deactivate() override {
        if (persistence == 0 && player()) (player()->*Flag)(false);
    }
};
