#pragma once

#include "Effects/Renderer.h"

namespace engine {

// A renderer of a fixed mesh.
class MeshRenderer final : public Renderer {};

}  // namespace engine
