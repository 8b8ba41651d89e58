#pragma once

#include "Engine/Math/Vector3.h"
#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class TextLabel;
class Transform;
}  // namespace engine

// A coin label that punches its scale on every change: up for a gain, down for a spending.
class CoinAnimated : public OVBehaviour {
public:
    engine::Ref<engine::Transform> _scaler;
    engine::Ref<engine::TextLabel> _tCoin;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    static constexpr float kDuration = 0.25f;

    void OnCoinUpdate();
    // Shows the previous total while the scaler swells to `factor`, then the new one on the way back.
    void UpdateText(float factor);
    void ShowText(int coins);

    engine::Vector3 _baseScale = engine::Vector3::one();
};
