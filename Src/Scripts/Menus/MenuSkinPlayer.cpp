/*
 * Gives the showroom its player side: unlocks go to the data manager's player entries, and
 * equipping swaps the player's character. The base class decides when each of these methods runs.
 */
#include "Src/Scripts/Menus/MenuSkinPlayer.h"

#include "Engine/Objects/Reflector.h"
#include "Src/Scripts/Cam.h"
#include "Src/Scripts/Capsule.h"
#include "Src/Scripts/Character.h"
#include "Src/Scripts/Player/Player.h"
#include "Src/Scripts/Utils/DataManager.h"
#include "Src/Scripts/Utils/ResourcesManager.h"

ENGINE_COMPONENT(MenuSkinPlayer, 0)

void MenuSkinPlayer::Reflect(engine::Reflector& r) {
    MenuShowroom::Reflect(r);
    r.Field("camSkinPlayerTransform", _cameraTransform);
    r.Field("sceneSkinPlayer", _scene);
}

bool MenuSkinPlayer::IsStoredUnlocked(std::string_view name) const {
    return dataManager() && dataManager()->GetSkinPlayerUnlock(name);
}

void MenuSkinPlayer::StoreUnlocked(std::string_view name) {
    if (dataManager()) dataManager()->SetSkinPlayerUnlock(name);
}

void MenuSkinPlayer::ShowCamera() {
    if (auto* director = cam()) director->CamSkinPlayer();
}

void MenuSkinPlayer::ApplyEquipped() {
    const Capsule* slot = Slot(selectedSkinIndex);
    auto* resources = resourcesManager();
    // The slot's unlock name doubles as the key for the character. If the slot, the resources or
    // the character is not found, the player keeps the current one.
    const Character* character = slot && resources ? resources->GetCharacter(slot->unlockName) : nullptr;
    if (character && player()) player()->ChangeCharacter(*character);
}
