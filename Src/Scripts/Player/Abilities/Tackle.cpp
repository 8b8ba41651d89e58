/*
 * Raises the player's tackling flag and does nothing without a player.
 */
#include "Src/Scripts/Player/Abilities/Tackle.h"

#include "Src/Scripts/Player/Player.h"

ENGINE_COMPONENT(Tackle, 0)

void Tackle::Activate() {
    if (player()) player()->IsTackling(true);
}
