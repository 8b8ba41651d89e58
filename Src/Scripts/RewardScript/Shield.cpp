/*
 * Registers the component; its switching comes from FlagBonus and Player::IsShield.
 */
#include "Src/Scripts/RewardScript/Shield.h"

ENGINE_COMPONENT(Shield, 0)
