/*
 * Makes MenuSkinPlayer an engine component that AMenu shows and hides.
 */
#include "Src/Scripts/Menus/MenuSkinPlayer.h"

ENGINE_COMPONENT(MenuSkinPlayer, 0)
