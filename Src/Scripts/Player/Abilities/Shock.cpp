/*
 * Raises the jumping and shocking flags together, so Jump is refused meanwhile, and hides the
 * buttons. One timer undoes all three, fetching player and menu afresh since either may be gone.
 */
#include "Src/Scripts/Player/Abilities/Shock.h"

#include "Src/Scripts/Menus/MenuGame.h"
#include "Src/Scripts/Player/Player.h"

ENGINE_COMPONENT(Shock, 0)

namespace {
constexpr float kShockTime = 1.5f;
}

void Shock::Activate() {
    auto* footballer = player();
    if (!footballer) return;
    if (auto* menu = display()) menu->HideAllButtons(true);
    footballer->IsJumping(true);
    footballer->IsShocking(true);
    InvokeCallback(kShockTime, [this] {
        if (auto* shocked = player()) {
            shocked->IsJumping(false);
            shocked->IsShocking(false);
        }
        if (auto* menu = display()) menu->HideAllButtons(false);
    });
}
