/*
 * Sets up Text as a component type; its behaviour comes from TextLabel.
 */
#include "UI/Text.h"

#include "Engine/Objects/ComponentType.h"

namespace engine {

ENGINE_COMPONENT(Text, 0)

}  // namespace engine
