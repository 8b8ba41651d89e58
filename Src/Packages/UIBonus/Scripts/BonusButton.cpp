/*
 * Ties one power-up to an offer button: Setup stores it and fills in the name and icon, and
 * UnlockBonus hands its key to the bonus module, then refreshes the button. Update applies the
 * video rule every frame.
 */
#include "Src/Packages/UIBonus/Scripts/BonusButton.h"

#include "Engine/Objects/Reflector.h"
#include "Src/Packages/UIBonus/Scripts/Bonus.h"
#include "Src/Packages/UIBonus/Scripts/BonusModule.h"
#include "UI/Button.h"
#include "UI/Image.h"
#include "UI/TextLabel.h"

ENGINE_COMPONENT(BonusButton, 0)

void BonusButton::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("bActivate", bActivate);
    r.Field("tName", tName);
    r.Field("iIcon", iIcon);
}

void BonusButton::data(Bonus* bonus) {
    // Swaps the power-up only; the old name and icon stay until SetupUI runs, which Setup does
    // itself.
    _data = bonus;
}

void BonusButton::Setup(Bonus& bonus) {
    _data = &bonus;
    SetupUI();
}

void BonusButton::UnlockBonus(int persistence) {
    if (_data) BonusModule::UnlockBonus(_data->key, persistence);
    UpdateUI();
}

void BonusButton::SetupUI() {
    if (!_data) return;
    if (tName) tName->SetText(_data->key);
    if (iIcon) iIcon->SetSprite(_data->sprite);
}

void BonusButton::UpdateUI() {
    if (bActivate && _data) bActivate->SetInteractable(!BonusModule::IsBonusActive(_data->key));
}

// The offer needs a video: the button is usable exactly while one is ready.
void BonusButton::Update() {
    UpdateVideoButton(bActivate);
}
