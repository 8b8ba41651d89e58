/*
 * Shows the coin total and pulses a transform when it changes, growing for a gain and shrinking
 * for a loss. A CoinModule listener, held from Awake to OnDestroy, compares the total with the
 * previous one; an equal total just sets the text.
 */
#include "Src/Packages/Coins/Scripts/CoinAnimated.h"

#include <string>

#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/Transform.h"
#include "Src/Packages/Coins/Scripts/CoinModule.h"
#include "Tween/Tweens.h"
#include "UI/TextLabel.h"

ENGINE_COMPONENT(CoinAnimated, 0)

void CoinAnimated::Reflect(engine::Reflector& r) {
    OVBehaviour::Reflect(r);
    r.Field("_scaler", _scaler);
    r.Field("_tCoin", _tCoin);
}

void CoinAnimated::Awake() {
    OVBehaviour::Awake();
    if (_scaler) _baseScale = _scaler->localScale();
    CoinModule::AddListener([this] { OnCoinUpdate(); }, this);
}

void CoinAnimated::OnDestroy() {
    CoinModule::RemoveListeners(this);
    OVBehaviour::OnDestroy();
}

void CoinAnimated::OnCoinUpdate() {
    const int total = CoinModule::Total();
    const int previous = CoinModule::Previous();
    if (total > previous) {
        UpdateText(1.2f);
    } else if (total < previous) {
        UpdateText(0.8f);
    } else {
        ShowText(total);
    }
}

void CoinAnimated::UpdateText(float factor) {
    if (!_scaler) return ShowText(CoinModule::Total());
    // A change during a running pulse starts over from the base scale, so repeated changes do not
    // pile up.
    engine::Tweens::Kill(*_scaler);
    _scaler->SetLocalScale(_baseScale);
    ShowText(CoinModule::Previous());
    // Going from 10 to 15 shows 10 for the first half and 15 from the turning point, while the
    // scale returns to its base.
    engine::Tweens::Scale(*_scaler, factor, kDuration / 2).SetEase(engine::Ease::Linear).OnComplete([this] {
        ShowText(CoinModule::Total());
        if (_scaler) engine::Tweens::Scale(*_scaler, _baseScale, kDuration / 2).SetEase(engine::Ease::Linear);
    });
}

void CoinAnimated::ShowText(int coins) {
    if (_tCoin) _tCoin->SetText(std::to_string(coins));
}
