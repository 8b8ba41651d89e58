/*
 * Makes MenuSkinBalls an engine component that AMenu shows and hides.
 */
#include "Src/Scripts/Menus/MenuSkinBalls.h"

ENGINE_COMPONENT(MenuSkinBalls, 0)

void MenuSkinBalls::GetRandomSkin() {}
