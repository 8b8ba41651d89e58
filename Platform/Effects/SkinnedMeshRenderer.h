#pragma once

#include "Effects/Renderer.h"

namespace engine {

// A renderer of a mesh bent by a skeleton (a character's body).
class SkinnedMeshRenderer final : public Renderer {};

}  // namespace engine
