#pragma once

#include "Engine/Math/Vector2.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Reflector.h"

namespace engine {

// Scales its canvas with the screen against the resolution the layout was made for. Matching the
// width or the height, the factor follows the screen's width (match 0), its height (1) or a blend
// of the two on a logarithmic scale, so that a match of 0.5 between a screen twice as wide and one
// twice as high gives a factor of 1. Expanding, the canvas grows in one direction so that the
// reference rectangle fits whole in the screen whatever its shape (the smaller of the two factors);
// shrinking, it fills the screen and is cut in one direction (the larger).
class CanvasScaler final : public Behaviour {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { screenMatchMode_ = mode; }
    const Vector2& referenceResolution() const { return referenceResolution_; }
    // Both sides must be positive; anything else is refused with an error line.
    void SetReferenceResolution(const Vector2& resolution);
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    // Clamped to [0, 1].
    void SetMatchWidthOrHeight(float match);

    // Screen pixels per canvas unit; 1 while the reference resolution is unusable.
    float scaleFactor() const;

    void Reflect(Reflector& reflector) override;

protected:
    void Awake() override;

private:
    bool UsableReference() const { return referenceResolution_.x > 0.0f && referenceResolution_.y > 0.0f; }
    void ReportUnusableReference(const Vector2& resolution) const;

    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    Vector2 referenceResolution_ = {800.0f, 600.0f};
    float matchWidthOrHeight_ = 0.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CanvasScaler::ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink")
