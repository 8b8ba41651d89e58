#pragma once

#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Reflector.h"
#include "UI/Graphic.h"
#include "UI/Sprite.h"

namespace engine {

// A sprite drawn in its colour; a filled image shows only the fraction of it that its fill amount
// gives (gauges and refill overlays).
class Image final : public Graphic {
public:
    enum class Type { Simple, Filled };

    const Ref<Sprite>& sprite() const { return sprite_; }
    void SetSprite(Ref<Sprite> sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1], so a gauge tweened past full stays full.
    void SetFillAmount(float amount);

    void Reflect(Reflector& reflector) override;

private:
    Ref<Sprite> sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Image::Type, "Simple", "Filled")
