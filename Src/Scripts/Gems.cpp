/*
 * Spins the gem with an endless tween from Start and destroys its object on a trigger contact
 * tagged Player or Ball.
 */
#include "Src/Scripts/Gems.h"

#include "Engine/Objects/GameObject.h"
#include "Physics/Collider.h"
#include "Tween/Tweens.h"

ENGINE_COMPONENT(Gems, 0)

namespace {
constexpr float kTurnSeconds = 2.0f;
}

void Gems::Start() {
    // FastBeyond360 allows a full turn, and linear easing keeps the speed even where the loop
    // restarts.
    engine::Tweens::Rotate(transform(), {0.0f, 360.0f, 0.0f}, kTurnSeconds, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(engine::Tween::kEndless, engine::LoopType::Restart);
}

void Gems::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player") || other.CompareTag("Ball")) Destroy(&gameObject());
}
