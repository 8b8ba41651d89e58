/*
 * Registers the component; its switching comes from FlagBonus and Player::IsIce.
 */
#include "Src/Scripts/RewardScript/Ice.h"

ENGINE_COMPONENT(Ice, 0)
