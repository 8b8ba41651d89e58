/*
 * Registers RawImage as a component; its behaviour comes from Graphic.
 */
#include "UI/RawImage.h"

#include "Engine/ComponentType.h"

namespace engine {

ENGINE_COMPONENT(RawImage, 0)

}  // namespace engine
