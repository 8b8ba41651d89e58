#pragma once

#include "UI/Graphic.h"

namespace engine {

// A picture drawn from a texture rather than a sprite (a video's frames); nothing is drawn headless,
// so it is only its colour and its switches.
class RawImage final : public Graphic {};

}  // namespace engine
