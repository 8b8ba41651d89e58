/*
 * Runs an endless tween on the element's x while it is enabled and restores the position read in
 * Awake when it is disabled. The _isScrolled flag stops a second sweep until OnDisable clears it.
 */
#include "Src/Scripts/UIShinyEffect.h"

#include "Tween/Tweens.h"
#include "UI/RectTransform.h"

ENGINE_COMPONENT(UIShinyEffect, 0)

void UIShinyEffect::Awake() {
    OVBehaviour::Awake();
    startRect = GetComponent<engine::RectTransform>();
    if (startRect) posStart = {startRect->anchoredPosition().x, startRect->anchoredPosition().y, 0.0f};
}

void UIShinyEffect::OnEnable() {
    ScrollUI();
}

void UIShinyEffect::OnDisable() {
    PutBack();
    _isScrolled = false;
}

void UIShinyEffect::ScrollUI() {
    if (_isScrolled || !startRect) return;
    _isScrolled = true;
    PutBack();
    engine::Tweens::To<float>([rect = startRect] { return rect ? rect->anchoredPosition().x : 0.0f; },
                              [rect = startRect](const float& x) {
                                  // Only x is driven; y is read back at each step.
                                  if (rect) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
                              },
                              kSweepX, kSweepSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(engine::Tween::kEndless)
        .SetTarget(*startRect);
}

void UIShinyEffect::PutBack() {
    if (!startRect) return;
    // Killed before the reset, since a running tween would write its own x over the restored one.
    engine::Tweens::Kill(*startRect);
    startRect->SetAnchoredPosition({posStart.x, posStart.y});
}
