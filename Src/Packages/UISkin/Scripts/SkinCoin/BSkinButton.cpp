/*
 * Adds a coin purchase to the plain skin button. A buy press takes the cost through CoinModule
 * and, only if that succeeds, unlocks the skin and refreshes this button. SetupUI and UpdateUI run
 * the base version first, then add the price and the buy button's visibility.
 */
#include "Src/Packages/UISkin/Scripts/SkinCoin/BSkinButton.h"

#include <string>

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Runtime/Trace.h"
#include "Src/Packages/Coins/Scripts/CoinModule.h"
#include "Src/Packages/UISkin/Scripts/Skin.h"
#include "Src/Packages/UISkin/Scripts/SkinModule.h"
#include "UI/Button.h"
#include "UI/TextLabel.h"

ENGINE_COMPONENT(BSkinButton, 0)

void BSkinButton::Reflect(engine::Reflector& r) {
    SkinButton::Reflect(r);
    r.Field("bBuy", bBuy);
    r.Field("tBuy", tBuy);
}

void BSkinButton::Start() {
    if (bBuy) bBuy->onClick.AddListener([this] { Buy(); });
}

void BSkinButton::Buy() {
    Skin* skin = data();
    if (!skin) return;
    // Payment comes before the unlock, so a refused payment leaves the skin locked.
    if (!CoinModule::TryRemoveCoin(skin->cost)) {
        engine::Trace::Line("skin", "refused " + skin->key);
        return;
    }
    engine::Trace::Line("skin", "buy " + skin->key + " " + std::to_string(skin->cost));
    SkinModule::UnlockSkin(skin->key);
    // The selection has not moved, so the other buttons need no refresh.
    UpdateUI();
}

void BSkinButton::SetupUI() {
    SkinButton::SetupUI();
    if (tBuy && data()) tBuy->SetText(std::to_string(data()->cost));
}

void BSkinButton::UpdateUI() {
    SkinButton::UpdateUI();
    // The buy button disappears once the skin is unlocked, so it cannot be bought here twice.
    if (bBuy && data()) bBuy->gameObject().SetActive(!SkinModule::IsSkinUnlocked(data()->key));
}
