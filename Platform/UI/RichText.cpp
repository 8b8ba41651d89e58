/*
 * Registers RichText as a component; its behaviour comes from TextLabel.
 */
#include "UI/RichText.h"

#include "Engine/ComponentType.h"

namespace engine {

ENGINE_COMPONENT(RichText, 0)

}  // namespace engine
