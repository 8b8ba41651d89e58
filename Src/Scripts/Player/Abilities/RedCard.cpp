/*
 * Raises the player's red-card flag, then hides the ability buttons, even without a player.
 */
#include "Src/Scripts/Player/Abilities/RedCard.h"

#include "Src/Scripts/Menus/MenuGame.h"
#include "Src/Scripts/Player/Player.h"

ENGINE_COMPONENT(RedCard, 0)

void RedCard::Activate() {
    if (player()) player()->IsRedCard(true);
    if (auto* menu = display()) menu->HideAllButtons(true);
}
