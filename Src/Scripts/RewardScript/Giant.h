#pragma once

#include "Src/Scripts/RewardScript/FlagBonus.h"

// The giant power-up: the player grows and knocks opponents down on contact.
class Giant : public FlagBonus<&Player::IsGiant> {};
