#pragma once

#include "Engine/Math/Vector3.h"
#include "Engine/Objects/Ref.h"
#include "Src/Scripts/Utils/OVBehaviour.h"

namespace engine {
class RectTransform;
}

// A shine that sweeps its element to the right in an endless loop while it is enabled.
class UIShinyEffect : public OVBehaviour {
public:
    static constexpr float kSweepX = 1000.0f;
    static constexpr float kSweepSeconds = 1.5f;

    engine::Ref<engine::RectTransform> startRect;
    engine::Vector3 posStart;

    // Starts the sweep unless it already runs.
    void ScrollUI();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PutBack();

    bool _isScrolled = false;
};
