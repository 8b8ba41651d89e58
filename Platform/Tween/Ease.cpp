#include "Tween/Ease.h"

#include <cmath>

#include "Engine/Math/Mathf.h"

namespace engine {

namespace {

// How far the back curves overshoot (about 10 %).
constexpr float kBackOvershoot = 1.70158f;
// The InOut back curve overshoots as far on each half as the single curves do over the whole.
constexpr float kInOutBackOvershoot = kBackOvershoot * 1.525f;

float BackIn(float t, float overshoot) {
    return t * t * ((overshoot + 1.0f) * t - overshoot);
}

// Four parabolic arcs, each lower than the one before, the last touching down at t = 1.
float OutBounce(float t) {
    constexpr float kScale = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1.0f / kSpan) return kScale * t * t;
    if (t < 2.0f / kSpan) {
        t -= 1.5f / kSpan;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kScale * t * t + 0.984375f;
}

// An In curve played backwards in time and upside down: the matching Out curve.
template <class InCurve>
float Mirrored(InCurve in, float t) {
    return 1.0f - in(1.0f - t);
}

// The In curve over the first half and the Out curve over the second.
template <class InCurve>
float InOut(InCurve in, float t) {
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InSine(float t) {
    return 1.0f - std::cos(t * Mathf::PI * 0.5f);
}
float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InBack(float t) {
    return BackIn(t, kBackOvershoot);
}
float InBackForInOut(float t) {
    return BackIn(t, kInOutBackOvershoot);
}
float InBounce(float t) {
    return Mirrored(OutBounce, t);
}

}  // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return Mirrored(InSine, t);
        case Ease::InOutSine:
            return InOut(InSine, t);
        case Ease::InQuad:
            return InQuad(t);
        case Ease::Unset:
        case Ease::OutQuad:
            return Mirrored(InQuad, t);
        case Ease::InOutQuad:
            return InOut(InQuad, t);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return Mirrored(InCubic, t);
        case Ease::InOutCubic:
            return InOut(InCubic, t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return Mirrored(InBack, t);
        case Ease::InOutBack:
            return InOut(InBackForInOut, t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(InBounce, t);
    }
    return t;
}

}  // namespace engine
