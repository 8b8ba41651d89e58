/*
 * Sets up VideoPlayer as a component type; it adds no behaviour.
 */
#include "UI/VideoPlayer.h"

#include "Engine/Objects/ComponentType.h"

namespace engine {

ENGINE_COMPONENT(VideoPlayer, 0)

}  // namespace engine
