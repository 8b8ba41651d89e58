/*
 * Registers the component; its switching comes from FlagBonus and Player::IsGiant.
 */
#include "Src/Scripts/RewardScript/Giant.h"

ENGINE_COMPONENT(Giant, 0)
