/*
 * Reflects the Graphic fields first, then the label's own text and size.
 */
#include "UI/TextLabel.h"

#include "Engine/Objects/Reflector.h"

namespace engine {

void TextLabel::Reflect(Reflector& reflector) {
    Graphic::Reflect(reflector);
    reflector.Field("text", text_);
    reflector.Field("fontSize", fontSize_);
}

}  // namespace engine
