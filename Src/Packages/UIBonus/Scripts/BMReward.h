#pragma once

#include "Src/Scripts/Menus/AMenu.h"

// The home screen's bonus offer, as far as the game controller uses it so far.
class BMReward : public AMenu {};
