#pragma once

#include <memory>

#include "Engine/Asset.h"
#include "Engine/Texture2D.h"
#include "Engine/Vector2.h"
#include "UI/Rect.h"

namespace engine {

// A picture for images: a PNG file under the resource folders, of which the size in pixels is read
// from its header (nothing is drawn headless, so the pixels stay on disk), or a part of a texture
// made at run time, which the sprite keeps.
class Sprite final : public Asset {
public:
    Sprite(int width, int height) : width_(width), height_(height) {}
    // Over `rect` of the texture, in pixels, with the pivot as a fraction of the rectangle.
    Sprite(std::unique_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot);

    int width() const { return width_; }
    int height() const { return height_; }
    // None for a sprite read from a PNG file.
    Texture2D* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    const Vector2& pivot() const { return pivot_; }

private:
    int width_;
    int height_;
    std::unique_ptr<Texture2D> texture_;
    Rect rect_{Vector2::zero(), {static_cast<float>(width_), static_cast<float>(height_)}};
    Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
