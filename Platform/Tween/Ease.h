#pragma once

#include "Engine/Objects/Reflector.h"

namespace engine {

// Easing curves: how a tween's progress (0 at the start, 1 at the end) maps onto its value. In curves
// start slowly, Out curves end slowly, InOut curves do both. Back curves overshoot a little; bounce
// curves land like a dropped ball.
enum class Ease {
    Unset,  // the library's default: OutQuad
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve's value at t in [0, 1]: 0 at 0 and 1 at 1 for every curve.
float Evaluate(Ease ease, float t);

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Ease, "Unset", "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad",
                  "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "InBack", "OutBack", "InOutBack",
                  "InBounce", "OutBounce", "InOutBounce")
