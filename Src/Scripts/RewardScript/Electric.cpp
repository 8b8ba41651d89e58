/*
 * Registers the component; its switching comes from FlagBonus and Player::IsElectric.
 */
#include "Src/Scripts/RewardScript/Electric.h"

ENGINE_COMPONENT(Electric, 0)
