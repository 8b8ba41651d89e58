/*
 * Registers the component type and reflects its root bone after the fields of the base renderer.
 */
#include "Effects/SkinnedMeshRenderer.h"

#include "Engine/Objects/ComponentType.h"
#include "Engine/Objects/Reflector.h"

namespace engine {

ENGINE_COMPONENT(SkinnedMeshRenderer, 0)

void SkinnedMeshRenderer::Reflect(Reflector& reflector) {
    Renderer::Reflect(reflector);
    reflector.Field("rootBone", rootBone_);
}

}  // namespace engine
