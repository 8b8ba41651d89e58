#pragma once

#include "Src/Scripts/Menus/AMenu.h"

// The ball showroom, as far as the game controller uses it so far.
class MenuSkinBalls : public AMenu {
public:
    void GetRandomSkin();
};
