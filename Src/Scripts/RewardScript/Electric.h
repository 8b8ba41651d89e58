#pragma once

#include "Src/Scripts/RewardScript/FlagBonus.h"

// The electric power-up: the player's shots carry lightning.
class Electric : public FlagBonus<&Player::IsElectric> {};
