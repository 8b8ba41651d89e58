/*
 * Turns the screen size and the reference resolution into one scale factor, worked out anew at
 * each call. The setters check their input, but reflection writes the fields directly, so
 * scaleFactor checks them again and Awake reports a bad resolution.
 */
#include "UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "Engine/Objects/ComponentType.h"
#include "Engine/Objects/Reflector.h"
#include "Engine/Objects/Screen.h"
#include "Engine/Runtime/Debug.h"

namespace engine {

ENGINE_COMPONENT(CanvasScaler, 0)

void CanvasScaler::SetReferenceResolution(const Vector2& resolution) {
    if (resolution.x <= 0.0f || resolution.y <= 0.0f) {
        // The refused value is only logged; the earlier resolution stays in force.
        ReportUnusableReference(resolution);
        return;
    }
    referenceResolution_ = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = std::clamp(match, 0.0f, 1.0f);
}

float CanvasScaler::scaleFactor() const {
    if (!UsableReference()) return 1.0f;
    // Logarithms make doubling and halving equal steps apart. A 1600x600 screen against 800x600
    // gives 1 for the width and 0 for the height: Expand returns 1, Shrink 2, and a match of 0.5
    // about 1.41.
    const float widthScale = std::log2(static_cast<float>(Screen::width()) / referenceResolution_.x);
    const float heightScale = std::log2(static_cast<float>(Screen::height()) / referenceResolution_.y);
    switch (screenMatchMode_) {
        case ScreenMatchMode::Expand:
            return std::exp2(std::min(widthScale, heightScale));
        case ScreenMatchMode::Shrink:
            return std::exp2(std::max(widthScale, heightScale));
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // A match read through Reflect has not passed the setter's clamp.
    const float match = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
    return std::exp2(widthScale + (heightScale - widthScale) * match);
}

void CanvasScaler::Awake() {
    // Content sets the fields directly; say so once when it gave a resolution that can't scale.
    if (!UsableReference()) ReportUnusableReference(referenceResolution_);
}

void CanvasScaler::ReportUnusableReference(const Vector2& resolution) const {
    Debug::LogError("CanvasScaler: reference resolution " + resolution.ToString() +
                        " needs two positive sides; the canvas keeps a scale factor of 1",
                    this);
}

void CanvasScaler::Reflect(Reflector& reflector) {
    Behaviour::Reflect(reflector);
    reflector.Field("screenMatchMode", screenMatchMode_);
    reflector.Field("referenceResolution", referenceResolution_);
    reflector.Field("matchWidthOrHeight", matchWidthOrHeight_);
}

}  // namespace engine
