#pragma once

#include "Src/Scripts/RewardScript/FlagBonus.h"

// The shield power-up: the player starts each level with ten lives.
class Shield : public FlagBonus<&Player::IsShield> {};
