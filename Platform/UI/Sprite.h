#pragma once

#include <filesystem>
#include <memory>
#include <utility>

#include "Engine/Content/Asset.h"
#include "Engine/Content/Texture2D.h"
#include "Engine/Math/Vector2.h"
#include "UI/Rect.h"

namespace engine {

// A picture for images: a PNG file under the resource folders, of which the size in pixels is read
// from its header (nothing is drawn headless, so the pixels stay on disk), or a part of a texture
// made at run time, which the sprite keeps.
class Sprite final : public Asset {
public:
    Sprite(int width, int height, std::filesystem::path file = {})
        : width_(width), height_(height), file_(std::move(file)) {}
    // Over `rect` of the texture, in pixels, with the pivot as a fraction of the rectangle.
    Sprite(std::unique_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot);

    int width() const { return width_; }
    int height() const { return height_; }
    // None for a sprite read from a PNG file.
    Texture2D* texture() const { return texture_.get(); }
    // The PNG file the pixels come from; empty for a sprite made at run time.
    const std::filesystem::path& file() const { return file_; }
    const Rect& rect() const { return rect_; }
    const Vector2& pivot() const { return pivot_; }

private:
    int width_;
    int height_;
    std::filesystem::path file_;
    std::unique_ptr<Texture2D> texture_;
    Rect rect_{Vector2::zero(), {static_cast<float>(width_), static_cast<float>(height_)}};
    Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
