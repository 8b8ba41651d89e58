/*
 * Reflects the drawing fields that derived components share, after those of Behaviour.
 */
#include "UI/Graphic.h"

#include "Engine/Objects/Reflector.h"

namespace engine {

void Graphic::Reflect(Reflector& reflector) {
    Behaviour::Reflect(reflector);
    reflector.Field("color", color_);
    reflector.Field("raycastTarget", raycastTarget_);
}

}  // namespace engine
