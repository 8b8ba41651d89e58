/*
 * Declares MeshRenderer as a component; its behaviour comes from Renderer.
 */
#include "Effects/MeshRenderer.h"

#include "Engine/ComponentType.h"

namespace engine {

ENGINE_COMPONENT(MeshRenderer, 0)

}  // namespace engine
