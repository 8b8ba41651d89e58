#pragma once

#include "Src/Scripts/Menus/AMenu.h"

// The player showroom, as far as the game controller uses it so far.
class MenuSkinPlayer : public AMenu {};
