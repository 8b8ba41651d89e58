/*
 * Fills every destination pixel from one source pixel, mapping positions by integer ratio and
 * blending nothing.
 */
#include "Engine/Content/Graphics.h"

namespace engine {

void Graphics::Blit(const Texture2D& source, RenderTexture& destination) {
    const std::vector<Color>& from = source.uploadedPixels();
    std::vector<Color>& to = destination.pixels();
    for (int y = 0; y < destination.height(); ++y) {
        // Integer division rounds down, so with a source 4 high and a destination 2 high, rows 0
        // and 1 read source rows 0 and 2.
        const int sourceY = y * source.height() / destination.height();
        for (int x = 0; x < destination.width(); ++x) {
            const int sourceX = x * source.width() / destination.width();
            to[static_cast<size_t>(y * destination.width() + x)] =
                from[static_cast<size_t>(sourceY * source.width() + sourceX)];
        }
    }
}

}  // namespace engine
