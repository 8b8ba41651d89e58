#pragma once

#include "Engine/Math/Vector2.h"
#include "Engine/Objects/Component.h"

namespace engine {

// Scales its canvas with the screen against the resolution the layout was made for, matching the
// screen's width (0), its height (1) or a blend of the two on a logarithmic scale, so that a match
// of 0.5 between a screen twice as wide and one twice as high gives a factor of 1.
class CanvasScaler final : public Behaviour {
public:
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

    Vector2 referenceResolution_ = {800.0f, 600.0f};
    float matchWidthOrHeight_ = 0.0f;
};

}  // namespace engine
