/*
 * Shows the coin total in a label and refreshes it through a CoinModule listener. The listener
 * captures this, so OnDestroy must remove it under the same key Awake used.
 */
#include "Src/Packages/Coins/Scripts/Coin.h"

#include <string>

#include "Engine/Objects/Reflector.h"
#include "Src/Packages/Coins/Scripts/CoinModule.h"
#include "UI/TextLabel.h"

ENGINE_COMPONENT(Coin, 0)

void Coin::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("_tCoin", _tCoin);
}

void Coin::Awake() {
    OVBehaviour::Awake();
    CoinModule::AddListener([this] { OnCoinUpdate(); }, this);
}

void Coin::OnDestroy() {
    CoinModule::RemoveListeners(this);
    OVBehaviour::OnDestroy();
}

void Coin::OnCoinUpdate() {
    if (_tCoin) _tCoin->SetText(std::to_string(CoinModule::Total()));
}
