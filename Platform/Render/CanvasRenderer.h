#pragma once

#include "Render/Font.h"
#include "Render/TextureCache.h"

namespace engine {

class Image;
class TextLabel;

// Draws the user-interface canvases over the scene, in hierarchy order (later on top): each shown
// image as its sprite or a plain fill in its colour (a filled image up to its fill amount, from the
// left; a button's image darker while a finger holds it), each text label in its colour and size.
// The rectangles come from the rect transforms, scaled to screen pixels by the canvas.
class CanvasRenderer {
public:
    explicit CanvasRenderer(const Font& font) : font_(font) {}

    void Draw(int width, int height);

private:
    void DrawImage(const Image& image, const Rect& rect);
    void DrawLabel(const TextLabel& label, const Rect& rect, float scale) const;

    const Font& font_;
    TextureCache textures_;
};

}  // namespace engine
