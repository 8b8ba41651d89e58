#pragma once

#include "Src/Scripts/Menus/AMenu.h"

// The in-level display, as far as the game controller uses it so far.
class MenuGame : public AMenu {
public:
    void InitMenuGame();
    // true makes every ability button unusable; false makes the unlocked ones usable again.
    void HideAllButtons(bool isLock);
};
