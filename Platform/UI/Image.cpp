/*
 * Keeps the fill amount within 0 to 1 whether code or content sets it.
 */
#include "UI/Image.h"

#include <algorithm>

#include "Engine/Objects/ComponentType.h"
#include "Engine/Objects/Reflector.h"

namespace engine {

ENGINE_COMPONENT(Image, 0)

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Reflect(Reflector& reflector) {
    Graphic::Reflect(reflector);
    reflector.Field("sprite", sprite_);
    // "type" names the component itself in content.
    reflector.Field("imageType", type_);
    // Passing through a local sends a value read from content through the setter's clamp.
    float fill = fillAmount_;
    reflector.Field("fillAmount", fill);
    SetFillAmount(fill);
}

}  // namespace engine
