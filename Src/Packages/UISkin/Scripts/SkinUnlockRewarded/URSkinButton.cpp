/*
 * Registers the class as a component type; its behaviour is all inherited from SkinButton.
 */
#include "Src/Packages/UISkin/Scripts/SkinUnlockRewarded/URSkinButton.h"

ENGINE_COMPONENT(URSkinButton, 0)
