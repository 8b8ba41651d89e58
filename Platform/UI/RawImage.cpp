/*
 * Registers the component, which adds nothing to its Graphic base.
 */
#include "UI/RawImage.h"

#include "Engine/Objects/ComponentType.h"

namespace engine {

ENGINE_COMPONENT(RawImage, 0)

}  // namespace engine
