#pragma once

#include "Engine/Content/RenderTexture.h"
#include "Engine/Content/Texture2D.h"

namespace engine {

// Drawing between textures.
class Graphics {
public:
    Graphics() = delete;

    // Draws the source's uploaded pixels over the whole destination, scaled by nearest sampling.
    static void Blit(const Texture2D& source, RenderTexture& destination);
};

}  // namespace engine
