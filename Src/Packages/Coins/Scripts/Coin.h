#pragma once

#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class TextLabel;
}

// A label that shows the coin total.
class Coin : public OVBehaviour {
public:
    engine::Ref<engine::TextLabel> _tCoin;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void OnCoinUpdate();
};
