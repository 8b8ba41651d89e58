/*
 * Registers the component type; its behaviour comes entirely from Renderer.
 */
#include "Effects/MeshRenderer.h"

#include "Engine/Objects/ComponentType.h"

namespace engine {

ENGINE_COMPONENT(MeshRenderer, 0)

}  // namespace engine
