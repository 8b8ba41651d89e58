/*
 * Sets up RichText as a component type; its behaviour comes from TextLabel.
 */
#include "UI/RichText.h"

#include "Engine/Objects/ComponentType.h"

namespace engine {

ENGINE_COMPONENT(RichText, 0)

}  // namespace engine
