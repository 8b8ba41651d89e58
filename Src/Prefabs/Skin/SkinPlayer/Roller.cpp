/*
 * Registers the skin template marker as a component with no logic.
 */
#include "Src/Prefabs/Skin/SkinPlayer/Roller.h"

ENGINE_COMPONENT(Roller, 0)
