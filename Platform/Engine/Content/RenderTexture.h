#pragma once

#include <cstddef>
#include <vector>

#include "Engine/Content/Asset.h"
#include "Engine/Math/Color.h"

namespace engine {

// A drawing target of pixels: no depth buffer, colours stored linear as they are drawn. Temporary
// ones come from a pool and go back to it when released; the active one is where drawing and
// Texture2D::ReadPixels take place.
class RenderTexture final : public Asset {
public:
    RenderTexture(int width, int height);

    // A temporary target of this size, cleared; hand it back with ReleaseTemporary.
    static RenderTexture& GetTemporary(int width, int height);
    // Frees a temporary target (and ends its use as the active one); anything else is ignored.
    static void ReleaseTemporary(RenderTexture& texture);
    // Temporary targets not yet released.
    static size_t TemporaryCount();

    // The active target, or none (the screen).
    static RenderTexture* active();
    static void SetActive(RenderTexture* texture);

    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<Color>& pixels() { return pixels_; }
    const std::vector<Color>& pixels() const { return pixels_; }

private:
    int width_;
    int height_;
    std::vector<Color> pixels_;
};

}  // namespace engine
