#pragma once

#include <memory>

#include "Engine/Content/Texture2D.h"
#include "Engine/Math/Color.h"

// Copies and pixel changes of textures.
class OvTexture2DExtensions {
public:
    OvTexture2DExtensions() = delete;

    // A texture of the same size holding the source's readable pixels, not yet uploaded.
    static std::unique_ptr<engine::Texture2D> Duplicate(const engine::Texture2D& that);
    // Every pixel equal to `color` becomes `colorReplace`; the change is not uploaded.
    static void ReplaceColor(engine::Texture2D& that, const engine::Color& color,
                             const engine::Color& colorReplace);
    // A readable, uploaded copy also of a texture that cannot be read: drawn through a temporary
    // render texture and read back from it.
    static std::unique_ptr<engine::Texture2D> DuplicateReadable(const engine::Texture2D& that);
};
