/*
 * Switches the wolf's whole object on and off with the power-up; without a player or a wolf
 * nothing happens.
 */
#include "Src/Scripts/RewardScript/Doggo.h"

#include "Engine/Objects/GameObject.h"
#include "Src/Scripts/Character.h"
#include "Src/Scripts/Player/Player.h"
#include "Src/Scripts/Wolf.h"

ENGINE_COMPONENT(Doggo, 0)

void Doggo::Activate() {
    Player* footballer = player();
    if (!footballer || !footballer->wolf) return;
    auto& pet = footballer->wolf->gameObject();
    pet.SetActive(true);
    // Without a posWolf the wolf reappears wherever it was left.
    if (footballer->character && footballer->character->posWolf)
        pet.transform().SetPosition(footballer->character->posWolf->position());
}

void Doggo::Deactivate() {
    if (player() && player()->wolf) player()->wolf->gameObject().SetActive(false);
}
