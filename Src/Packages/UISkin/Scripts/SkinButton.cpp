/*
 * Shows one skin of the shop and selects it from the callback of an interstitial. The skin arrives
 * through data or SetSkin; SetupUI then fills in the picture, and UpdateUI derives lock, colour
 * and interactability from SkinModule. A selection changes the old button as well as the new one,
 * so a press refreshes the whole menu.
 */
#include "Src/Packages/UISkin/Scripts/SkinButton.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Ludrex/Scripts/AdsManager.h"
#include "Src/Packages/UISkin/Scripts/Skin.h"
#include "Src/Packages/UISkin/Scripts/SkinMenu.h"
#include "Src/Packages/UISkin/Scripts/SkinModule.h"
#include "UI/Button.h"
#include "UI/Image.h"

ENGINE_COMPONENT(SkinButton, 0)

void SkinButton::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("bSelect", bSelect);
    r.Field("iSelect", iSelect);
    r.Field("iSkin", iSkin);
    r.Field("iLock", iLock);
    r.Field("colorActive", colorActive);
}

Skin* SkinButton::data() const {
    return _data.get();
}
void SkinButton::data(Skin& skin) {
    _data = skin;
}

void SkinButton::Start() {
    _skinMenu = GetComponentInParent<SkinMenu>();
    if (!bSelect) return;
    bSelect->onClick.AddListener([this] {
        if (auto* service = ads()) {
            service->ShowInterstitial([this] {
                // Both references are checked when the callback runs, not when the button is
                // pressed.
                if (_data) SkinModule::SetSkin(_data->key);
                if (_skinMenu) _skinMenu->UpdateSkinsUI();
            });
        }
    });
}

void SkinButton::SetupUI() {
    if (iSkin && _data) iSkin->SetSprite(_data->sprite);
    // Starts out locked; UpdateUI lifts the lock if the module reports the skin as unlocked.
    if (iLock) iLock->SetActive(true);
}

void SkinButton::UpdateUI() {
    if (!_data) return;
    const bool unlocked = SkinModule::IsSkinUnlocked(_data->key);
    if (bSelect) bSelect->SetInteractable(unlocked);
    // Back to white first, so that a button which has lost the selection also loses its active
    // colour.
    if (iSelect) iSelect->SetColor(engine::Color::white());
    if (iLock) iLock->SetActive(!unlocked);
    if (unlocked && SkinModule::GetCurrentSkinKey() == _data->key) {
        if (iSelect) iSelect->SetColor(colorActive);
        // Overrides the state set above: the selected skin is unlocked, but pressing it again
        // would only show an ad for no change.
        if (bSelect) bSelect->SetInteractable(false);
    }
}

void SkinButton::SetSkin(Skin& skin) {
    _data = skin;
    SetupUI();
    UpdateUI();
}
