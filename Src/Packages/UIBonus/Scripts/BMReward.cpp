/*
 * Registers the bonus offer, an AMenu without additions, as a component.
 */
#include "Src/Packages/UIBonus/Scripts/BMReward.h"

ENGINE_COMPONENT(BMReward, 0)
