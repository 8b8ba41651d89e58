#pragma once

#include "Src/Scripts/RewardScript/FlagBonus.h"

// The ice power-up: the player's shots freeze the opponents round the one they hit.
class Ice : public FlagBonus<&Player::IsIce> {};
