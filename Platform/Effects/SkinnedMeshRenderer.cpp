#include "Effects/SkinnedMeshRenderer.h"

#include "Engine/Objects/ComponentType.h"

namespace engine {

ENGINE_COMPONENT(SkinnedMeshRenderer, 0)

}  // namespace engine
